#!/usr/bin/env python3
"""Extracts the game's icons from the game-icons set into content/art/icons/<name>.svg.

Run by hand when content/art/icon-map.tsv changes (the build only copies the committed files):

    scripts/extract-icons.py                  # fetches @iconify-json/game-icons with npm into a
                                              # temporary folder (nothing is installed in the tree)
    scripts/extract-icons.py --package DIR    # or reads an unpacked copy of that package

Every icon named in the map is written as a white 512x512 SVG (the game tints it), icons no longer
named are removed, and the icon section of CREDITS.md is rewritten with the set's author and
licence as the package states them. Sprite names of the game data (the link_icon columns) that the
map does not name are listed: they keep their generated placeholders.
"""

import argparse
import json
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
MAP = ROOT / "content" / "art" / "icon-map.tsv"
ICONS = ROOT / "content" / "art" / "icons"
GAMEDATA = ROOT / "content" / "gamedata"
CREDITS = ROOT / "CREDITS.md"
PACKAGE = "@iconify-json/game-icons"
BEGIN, END = "<!-- icons: begin -->", "<!-- icons: end -->"
NAME = re.compile(r"^[a-z0-9]+(-[a-z0-9]+)*$")


def read_map():
    rows = {}
    for number, line in enumerate(MAP.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or not parts[0] or not NAME.match(parts[1]):
            sys.exit(f"{MAP}:{number}: expected 'sprite name<TAB>icon-name', got {line!r}")
        if parts[0] in rows:
            sys.exit(f"{MAP}:{number}: the sprite {parts[0]!r} is named twice")
        rows[parts[0]] = parts[1]
    return rows


def game_data_sprites():
    """The sprite names the game data gives pictures (VIP icons live under QuyToc/Icon/)."""
    names = set()
    for sql in sorted(GAMEDATA.glob("*.sql")):
        text = sql.read_text(encoding="utf-8")
        names.update(re.findall(r"'(Icon/[^']+)'", text))
        if sql.name == "vip.sql":
            names.update("QuyToc/Icon/" + n for n in re.findall(r"'(vip_\d+)'", text))
    return names


def load_package(folder):
    folder = pathlib.Path(folder)
    icons = json.loads((folder / "icons.json").read_text(encoding="utf-8"))
    info = json.loads((folder / "info.json").read_text(encoding="utf-8"))
    version = json.loads((folder / "package.json").read_text(encoding="utf-8")).get("version", "?")
    return icons, info, version


def fetch_package(temp):
    subprocess.run(["npm", "install", "--no-save", "--no-audit", "--no-fund", "--prefix", temp, PACKAGE],
                   check=True, stdout=subprocess.DEVNULL)
    return pathlib.Path(temp) / "node_modules" / PACKAGE


def svg(icons, name):
    entry = icons["icons"].get(name)
    if entry is None:
        return None
    width = entry.get("width", icons.get("width", 512))
    height = entry.get("height", icons.get("height", 512))
    body = entry["body"].replace("currentColor", "#ffffff")
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def write_credits(info, version, used):
    author = info.get("author", {})
    licence = info.get("license", {})
    section = "\n".join([
        BEGIN,
        "## Icons",
        "",
        f"The pictures of items, materials, skills, currencies, VIP ranks and menu buttons are icons of "
        f"the {info.get('name', 'Game Icons')} set by {author.get('name', '?')} ({author.get('url', '')}), "
        f"used under the {licence.get('title', '?')} licence ({licence.get('url', '')}), taken from the "
        f"package {PACKAGE} {version}.",
        "",
        "Changes: each icon is recoloured white so that the game can tint it; nothing else is altered.",
        "",
        f"Icons used ({len(used)}): " + ", ".join(sorted(used)) + ".",
        END,
    ])
    if CREDITS.exists():
        text = CREDITS.read_text(encoding="utf-8")
        if BEGIN in text and END in text:
            text = text[:text.index(BEGIN)] + section + text[text.index(END) + len(END):]
        else:
            text = text.rstrip("\n") + "\n\n" + section + "\n"
    else:
        text = "# Credits\n\nThornvale uses work of others, with thanks:\n\n" + section + "\n"
    CREDITS.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package", help="an unpacked copy of " + PACKAGE + " (default: fetched with npm)")
    args = parser.parse_args()
    rows = read_map()
    with tempfile.TemporaryDirectory() as temp:
        icons, info, version = load_package(args.package or fetch_package(temp))
    wanted = sorted(set(rows.values()))
    unknown = [n for n in wanted if n not in icons["icons"]]
    if unknown:
        sys.exit("the set has no icon named: " + ", ".join(unknown))
    ICONS.mkdir(parents=True, exist_ok=True)
    for name in wanted:
        (ICONS / f"{name}.svg").write_text(svg(icons, name), encoding="utf-8")
    for old in ICONS.glob("*.svg"):
        if old.stem not in wanted:
            old.unlink()
    write_credits(info, version, wanted)
    print(f"{len(wanted)} icons for {len(rows)} sprites in {ICONS.relative_to(ROOT)}")
    unmapped = sorted(game_data_sprites() - rows.keys())
    if unmapped:
        print("sprites of the game data without an icon (they keep their placeholders):")
        for name in unmapped:
            print("  " + name)


if __name__ == "__main__":
    main()
