-- The save-game template: one JSON document per relative path, and the player's resource rows.
-- Rows of UserResource are read by position, so the column order is part of the format; `amount` is
-- declared REAL so that every amount is stored, and read back, as REAL.

PRAGMA user_version = 1;

CREATE TABLE UserData (
    relative_path TEXT NOT NULL UNIQUE,
    data_json TEXT,
    sync_status INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE UserResource (
    id INTEGER PRIMARY KEY,
    package TEXT NOT NULL,
    resource_id TEXT NOT NULL,
    amount REAL,
    data_json TEXT NOT NULL,
    flags TEXT NOT NULL DEFAULT '',
    sync_status INTEGER NOT NULL DEFAULT 0
);
