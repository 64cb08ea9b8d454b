#pragma once
// Options of one monster spawn: its final scale and how long it takes to grow to it, whether the
// spawn effect plays, and whether another monster spawned it (then the level flow does not count it).

struct SpawnOption {
    float scale = 1;
    float scaleDuration = 0.5f;
    bool effectSpawn = true;
    bool spawnByParrent = false;

    static SpawnOption CreateDefault() { return {}; }
};
