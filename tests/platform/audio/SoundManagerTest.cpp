/*
 * Checks the mixer's volume groups, the life of playing sounds and the samples they mix to. Sounds
 * are started by entry name through the world's sound service, which returns a handle; tests then
 * advance the world or call the mix directly, and look at the handle, the voice count or the
 * buffer. Both ways of advancing move a sound towards its end. Constant-level clips make the mixed
 * values easy to predict, and the synthesised clips serve where only length and looping matter.
 * One test sends the mix to a device.
 */
#include "platform/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/audio/SoundFades.h"
#include "platform/audio/SynthSounds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

TEST(AudioMixers, ExposedParametersInDecibels) {
    AudioMixer mixer;
    // Starts at a value other than 0, so that reading 0 shows the call wrote it.
    float db = 1;
    for (const char* name : {"Music", "SFX", "UI"}) {
        ASSERT_TRUE(mixer.GetFloat(name, db)) << name;
        EXPECT_FLOAT_EQ(db, 0) << name;
    }
    // The rows run in order on one mixer and build on each other: the NaN row expects the -80 that
    // an earlier row stored. Out-of-range values are accepted but clamped to -80 .. 20, and names
    // are case-sensitive. For unknown names the stored column is not compared, since reading them
    // fails.
    struct Case {
        const char* parameter;
        float set;
        bool accepted;
        float stored;
    } cases[] = {
        {"Music", -15, true, -15},
        {"SFX", -80, true, -80},
        {"UI", -100, true, -80},
        {"UI", 30, true, 20},
        {"music", -10, false, 0},
        {"Master", -10, false, 0},
        {"SFX", std::nanf(""), false, -80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mixer.SetFloat(c.parameter, c.set), c.accepted) << c.parameter << " " << c.set;
        if (mixer.GetFloat(c.parameter, db)) {
            EXPECT_FLOAT_EQ(db, c.stored) << c.parameter << " " << c.set;
        }
    }
    EXPECT_FALSE(mixer.GetFloat("Voice", db));
    EXPECT_FLOAT_EQ(mixer.Decibels(AudioGroup::Music), -15);
    // The bottom of the range counts as true silence; the plain formula would give 10^(-80/20) =
    // 0.0001.
    EXPECT_FLOAT_EQ(mixer.Gain(AudioGroup::SFX), 0);
    // 10^(-6.0206/20) is one half, which the mix test below uses too.
    mixer.SetFloat("SFX", -6.0206f);
    EXPECT_NEAR(mixer.Gain(AudioGroup::SFX), 0.5f, 1e-4);
    mixer.SetFloat("SFX", 0);
    EXPECT_FLOAT_EQ(mixer.Gain(AudioGroup::SFX), 1);
    EXPECT_EQ(AudioMixer::ParameterName(AudioGroup::UI), "UI");
}

class SoundManagers : public WorldTest {
protected:
    SoundManager& Sound() { return GetWorld().Service<SoundManager>(); }
    // A clip of a constant level, to read the mix exactly.
    void AddTone(const char* name, float level, double seconds, AudioGroup group, bool loop = false) {
        // The entry plays the clip at its own level, so a tone of 0.5 mixes to 0.5 until a test
        // changes a volume.
        Sound().RegisterClip(name,
                             std::make_shared<AudioClip>(
                                 name, std::vector<float>(static_cast<size_t>(seconds * 44100), level)));
        Sound().RegisterEntry({name, name, group, 1, 1, loop});
    }
};

TEST_F(SoundManagers, SoundsEndOrLoopOnRealTime) {
    SoundHandle click = Sound().Play("click");
    SoundHandle music = Sound().Play("music loop");
    ASSERT_TRUE(click.Alive());
    ASSERT_TRUE(music.Alive());
    EXPECT_TRUE(music.Loop());
    EXPECT_EQ(music.EntryName(), "music loop");
    GetWorld().GetTime().SetTimeScale(0);  // the game's pause does not touch sound
    GetWorld().RunFor(0.2);
    EXPECT_FALSE(click.Alive());
    // Longer than the eight-second loop, so the position must have wrapped to stay below the
    // clip's length.
    GetWorld().RunFor(10);
    EXPECT_TRUE(music.Alive());
    EXPECT_LT(music.Time(), SynthSounds::MusicLoop()->Length());
    EXPECT_EQ(Sound().PlayingCount(), 1);

    // Without looping, the sound plays out from wherever it is; one whole length is enough from
    // any position.
    music.SetLoop(false);
    GetWorld().RunFor(SynthSounds::MusicLoop()->Length() + 0.1);
    EXPECT_FALSE(music.Alive());
    EXPECT_EQ(Sound().PlayingCount(), 0);
}

TEST_F(SoundManagers, PausingAllAudioHoldsEverySound) {
    SoundHandle click = Sound().Play("click");
    Sound().SetPaused(true);
    GetWorld().RunFor(1);
    EXPECT_TRUE(click.Alive());
    EXPECT_DOUBLE_EQ(click.Time(), 0);
    SoundHandle later = Sound().Play("hit");  // started while paused: waits too
    GetWorld().RunFor(1);
    EXPECT_TRUE(later.Alive());
    Sound().SetPaused(false);
    GetWorld().RunFor(0.3);
    EXPECT_FALSE(click.Alive());
    EXPECT_FALSE(later.Alive());
}

TEST_F(SoundManagers, HandlesChangeTheirSoundUntilItEnds) {
    SoundHandle h = Sound().Play("music loop");
    EXPECT_FLOAT_EQ(h.Volume(), 0.7f);  // as the entry gives it
    h.SetVolume(2);
    // Volume is clamped to 0 .. 1, and pitch to at most 3.
    EXPECT_FLOAT_EQ(h.Volume(), 1);
    h.SetVolume(-1);
    EXPECT_FLOAT_EQ(h.Volume(), 0);
    h.SetPitch(10);
    EXPECT_FLOAT_EQ(h.Pitch(), 3);
    // Copies refer to the same playing sound, so stopping it through one ends it for the other.
    // After that, setters are ignored and the volume reads 0.
    SoundHandle copy = h;
    h.Stop();
    EXPECT_FALSE(copy.Alive());
    copy.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(copy.Volume(), 0);
    // A handle that never had a sound accepts the same calls and does nothing.
    SoundHandle empty;
    empty.Stop();
    empty.SetLoop(true);
    EXPECT_FALSE(empty.Alive());
    EXPECT_FALSE(empty.Loop());
}

TEST_F(SoundManagers, UnknownSoundsPlayNothingAndWarnOnce) {
    LogCapture log;
    EXPECT_FALSE(Sound().Play("fanfare").Alive());
    EXPECT_FALSE(Sound().Play("fanfare").Alive());
    EXPECT_FALSE(Sound().Play(SoundEntry{"broken", "missing clip"}).Alive());
    // One warning for "fanfare", though it was asked for twice, and one for the entry whose clip
    // does not exist.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(Sound().PlayingCount(), 0);
}

TEST_F(SoundManagers, TheMixFollowsVolumesAndGroups) {
    AddTone("tone", 0.5f, 1, AudioGroup::SFX);
    AddTone("voice", 0.4f, 1, AudioGroup::UI);
    std::vector<float> out(64);
    SoundHandle tone = Sound().Play("tone");
    Sound().Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[10], 0.5f);

    Sound().Mixer().SetFloat("SFX", -6.0206f);
    tone.SetVolume(0.5f);
    Sound().Mix(out.data(), 64);
    // Clip level, handle volume and group gain multiply: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(out[10], 0.125f, 1e-4);

    Sound().Play("voice");
    Sound().Mix(out.data(), 64);
    // Sounds add up: 0.125 + 0.4 = 0.525.
    EXPECT_NEAR(out[10], 0.525f, 1e-4);
    Sound().Mixer().SetFloat("UI", -80);  // silence
    Sound().Mix(out.data(), 64);
    EXPECT_NEAR(out[10], 0.125f, 1e-4);

    // Loud sounds together stay within range.
    Sound().Mixer().SetFloat("SFX", 20);
    // 20 dB is a gain of 10, so the sum would be 5 and is limited to 1.
    tone.SetVolume(1);
    Sound().Mix(out.data(), 64);
    EXPECT_FLOAT_EQ(out[10], 1);
}

TEST_F(SoundManagers, AClipEndsPartWayThroughAMix) {
    // Ten samples into a buffer of twenty: the last is at index 9, the rest is silent, and the
    // voice is released by the mix itself, without a frame.
    AddTone("blip", 1, 10.0 / 44100, AudioGroup::SFX);
    SoundHandle h = Sound().Play("blip");
    std::vector<float> out(20);
    Sound().Mix(out.data(), 20);
    EXPECT_FLOAT_EQ(out[9], 1);
    EXPECT_FLOAT_EQ(out[10], 0);
    EXPECT_FALSE(h.Alive());
}

TEST_F(SoundManagers, TooManySoundsDropTheOldest) {
    SoundHandle music = Sound().Play("music loop");
    SoundHandle first = Sound().Play("hit");
    SoundHandle second = Sound().Play("hit");
    // The music and two hits already take three voices, so this fills exactly the rest. The next
    // sound has to push one out, and the oldest that does not loop goes first.
    for (int i = 0; i < SoundManager::kMaxVoices - 3; ++i) Sound().Play("click");
    EXPECT_EQ(Sound().PlayingCount(), SoundManager::kMaxVoices);
    EXPECT_TRUE(first.Alive());
    Sound().Play("click");
    EXPECT_EQ(Sound().PlayingCount(), SoundManager::kMaxVoices);
    EXPECT_TRUE(music.Alive());  // looping music is kept
    EXPECT_FALSE(first.Alive());
    EXPECT_TRUE(second.Alive());
}

TEST_F(SoundManagers, MusicFadesWithATweenOfItsVolume) {
    SoundHandle music = Sound().Play("music loop");
    music.SetVolume(0);
    Tween in = FadeVolume(music, 1, 2).SetEase(Ease::Linear);
    GetWorld().RunFor(1);
    EXPECT_NEAR(music.Volume(), 0.5f, 0.01f);
    bool stopped = false;
    // The fade waits 0.2 s and takes 0.5 s, so it completes within the second run below. The
    // callback refers to locals, which outlive it here because the world runs inside this test.
    FadeVolume(music, 0, 0.5f).SetDelay(0.2f).OnComplete([&] {
        music.Stop();
        stopped = true;
    });
    // The first fade still has a second to go; left alive, it would write the same volume as the
    // fade-out.
    in.Kill();
    GetWorld().RunFor(1);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(music.Alive());
    // Fading a sound that is gone changes nothing and fails nothing.
    FadeVolume(music, 1, 0.5f);
    GetWorld().RunFor(1);
}

TEST_F(SoundManagers, SynthesisedClipsAreUsable) {
    for (auto clip : {SynthSounds::Click(), SynthSounds::Hit(), SynthSounds::MusicLoop()}) {
        float peak = 0;
        for (float s : clip->Samples()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << clip->Name();
        EXPECT_LE(peak, 1.0f) << clip->Name();
    }
    EXPECT_LT(SynthSounds::Click()->Length(), 0.1);
    EXPECT_NEAR(SynthSounds::MusicLoop()->Length(), 8, 1e-3);
    // The loop meets its own start without a click.
    const auto& m = SynthSounds::MusicLoop()->Samples();
    EXPECT_LT(std::fabs(m.back() - m.front()), 0.02f);
    // Compares the pointers, not the samples: repeated calls share one clip.
    EXPECT_EQ(SynthSounds::Hit(), SynthSounds::Hit());  // built once
}

TEST_F(SoundManagers, ANewWorldStartsWithDefaultVolumesAndNoSounds) {
    Sound().Mixer().SetFloat("Music", -30);
    Sound().Play("music loop");
    // The sound service belongs to the world, and Sound() looks it up on each call, so the lines
    // below reach the new one.
    Restart();
    float db = 1;
    Sound().Mixer().GetFloat("Music", db);
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_EQ(Sound().PlayingCount(), 0);
    EXPECT_FALSE(Sound().HasOutput());
}

TEST_F(SoundManagers, QueuesMixedSoundOnADevice) {
    // SDL's silent driver stands in for a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool opened = Sound().StartOutput();
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver here";
    SoundHandle click = Sound().Play("click");
    GetWorld().RunFor(0.2);
    EXPECT_FALSE(click.Alive());
    EXPECT_TRUE(Sound().HasOutput());
}

}  // namespace
}  // namespace platform
