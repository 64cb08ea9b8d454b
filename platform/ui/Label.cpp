/*
 * Turns a label's text into positioned items and then into draw commands. Layout compares the
 * current inputs with the stored key and calls Build only when one differs. Build parses the
 * markup into runs, cuts them into tokens, gathers tokens into lines, measures the lines and
 * places items in the rectangle's local space. Draw gets its items through Layout and applies
 * colour, tint and screen scale itself, so changing those needs no new layout.
 */
#include "platform/ui/Label.h"

#include <map>

#include "platform/core/World.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"

namespace platform {
namespace {

// Measurements of one font size; height and space come from measuring a single space character.
struct Metrics {
    float ascent, lineSkip, height, space;
};

// The smallest piece the line breaker moves. run indexes the parsed runs, where colour and
// strikethrough stay, and word and space widths are filled in after all tokens exist.
struct Token {
    enum class Kind { Word, Space, Break, Sprite };
    Kind kind;
    int run;
    std::string text;
    float size;
    float width = 0;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0;
};

constexpr float kSpriteAscent = 0.85f;  // share of an inline sprite above the baseline

}  // namespace

// The returned reference is to the label's own layout, whose contents the next rebuild replaces.
const LabelLayout& Label::Layout() {
    Rect rect = GetRectTransform().GetRect();
    if (rect != key_.rect || text != key_.text || fontSize != key_.fontSize || alignment != key_.alignment ||
        wrap != key_.wrap || richText != key_.richText || lineSpacing != key_.lineSpacing) {
        // The values follow the field order of Key; a new layout input must be added to Key, to
        // this list and to the comparison above, or changing it leaves the old layout in place.
        key_ = {text, fontSize, alignment, wrap, richText, lineSpacing, rect};
        Build(rect.width, rect);
    }
    return layout_;
}

void Label::Build(float width, Rect rect) {
    layout_ = {};
    TextEngine& engine = GetWorld().Service<TextEngine>();
    std::map<float, Metrics> metrics;
    // Caches metrics per font size for one Build. References handed out stay valid while more
    // sizes are added, because inserting into a std::map does not move its elements.
    auto metricsOf = [&](float size) -> const Metrics& {
        auto it = metrics.find(size);
        if (it != metrics.end()) return it->second;
        Metrics m{engine.Ascent(size), engine.LineHeight(size), engine.Measure(" ", size).y,
                  engine.Measure(" ", size).x};
        return metrics.emplace(size, m).first->second;
    };

    std::vector<RichTextRun> runs = RichText::Parse(text, richText);
    std::vector<Token> tokens;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const RichTextRun& run = runs[r];
        // A relative size is a percentage of the label's: 50 with a font size of 36 gives 18.
        float size = run.sizeIsAbsolute ? run.size : fontSize * run.size / 100.0f;
        if (run.kind == RichTextRun::Kind::Sprite) {
            tokens.push_back({Token::Kind::Sprite, r, {}, size, size});
            continue;
        }
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            char c = t[i];
            if (c == '\n') {
                tokens.push_back({Token::Kind::Break, r, {}, size});
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
                // Each tab counts as one space, so a tab followed by a space becomes two spaces.
                tokens.push_back({Token::Kind::Space, r, std::string(j - i, ' '), size});
                i = j;
            } else {
                // Scanning by byte is enough for UTF-8: no byte of a multi-byte character equals a
                // space, tab or newline.
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n') ++j;
                tokens.push_back({Token::Kind::Word, r, t.substr(i, j - i), size});
                i = j;
            }
        }
    }
    for (auto& tk : tokens) {
        if (tk.kind == Token::Kind::Word) tk.width = engine.Measure(tk.text, tk.size).x;
        if (tk.kind == Token::Kind::Space)
            tk.width = metricsOf(tk.size).space * static_cast<float>(tk.text.size());
    }

    // Lines: an explicit break always starts one; wrapping starts one before a word that would cross
    // the right edge, unless it is the line's first word (a word longer than the line stands alone).
    // A word is every piece between spaces and breaks, whatever markup splits it: a price's coin
    // stays with its amount, a coloured half of a number with the rest of it.
    auto inWord = [](const Token& t) { return t.kind == Token::Kind::Word || t.kind == Token::Kind::Sprite; };
    // There is one line from the start, so empty text still counts as one line, and text ending in
    // a newline gets an empty last line.
    std::vector<Line> lines(1);
    bool wrappedStart = false;
    for (size_t i = 0; i < tokens.size();) {
        const Token& tk = tokens[i];
        Line* line = &lines.back();
        if (tk.kind == Token::Kind::Break) {
            lines.emplace_back();
            wrappedStart = false;
            ++i;
            continue;
        }
        if (tk.kind == Token::Kind::Space) {
            ++i;
            if (wrappedStart && line->tokens.empty()) continue;  // a wrapped line starts at its word
            line->tokens.push_back(tk);
            continue;
        }
        size_t end = i;
        float wordWidth = 0;
        // Token i is itself part of a word, so end moves at least one past i and the loop
        // advances.
        for (; end < tokens.size() && inWord(tokens[end]); ++end) wordWidth += tokens[end].width;
        float x = 0;
        bool hasContent = false;
        for (auto& t : line->tokens) {
            x += t.width;
            hasContent = hasContent || t.kind != Token::Kind::Space;
        }
        // x includes the spaces before the word. At width 100, 60 of text and a 10 space leave
        // room for a word of 30, while one of 35 wraps; the 0.01 absorbs rounding. A line holding
        // only spaces does not wrap.
        if (wrap && width > 0 && hasContent && x + wordWidth > width + 0.01f) {
            lines.emplace_back();
            wrappedStart = true;
            line = &lines.back();
        }
        line->tokens.insert(line->tokens.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i),
                            tokens.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    // Trailing spaces are left out of the width so that they don't shift centred or right-aligned
    // text. Widths of word 40, space 10, word 30, space 10 give 90 - 10 = 80.
    for (auto& line : lines) {
        float w = 0, trailing = 0;
        for (auto& t : line.tokens) {
            w += t.width;
            trailing = t.kind == Token::Kind::Space ? trailing + t.width : 0;
        }
        line.width = w - trailing;
    }

    struct LineMetrics {
        float ascent, descent;
    };
    std::vector<LineMetrics> lm;
    float blockHeight = 0, blockWidth = 0;
    for (auto& line : lines) {
        // The tallest parts above and below the baseline are taken separately, since they may come
        // from different tokens. A sprite of size 40 needs 34 above and 6 below.
        float asc = 0, desc = 0;
        for (auto& t : line.tokens) {
            if (t.kind == Token::Kind::Sprite) {
                asc = std::max(asc, t.size * kSpriteAscent);
                desc = std::max(desc, t.size * (1 - kSpriteAscent));
            } else {
                const Metrics& m = metricsOf(t.size);
                asc = std::max(asc, m.ascent);
                desc = std::max(desc, m.lineSkip - m.ascent);
            }
        }
        // A blank line has no token to measure, so it takes its height from the label's font size.
        if (line.tokens.empty()) {
            const Metrics& m = metricsOf(fontSize);
            asc = m.ascent;
            desc = m.lineSkip - m.ascent;
        }
        lm.push_back({asc, desc});
        blockHeight += (asc + desc) * lineSpacing;
        blockWidth = std::max(blockWidth, line.width);
    }
    layout_.lineCount = static_cast<int>(lines.size());
    layout_.size = {blockWidth, blockHeight};

    // y grows upwards. Fraction 0 puts the block at the rectangle's top, 0.5 centres it and 1 puts
    // it at the bottom; a block taller than the rectangle overflows in the same proportions.
    float top = rect.YMax() - (rect.height - blockHeight) * VerticalFraction(alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        float baseline = top - lm[li].ascent;
        float x = rect.XMin() + (rect.width - line.width) * HorizontalFraction(alignment);
        // The text item still being extended: neighbouring tokens of one run join into a single
        // item. It points into layout_.items, which may reallocate on push_back, so it is set anew
        // after each push.
        LabelLayout::Item* open = nullptr;
        int openRun = -1;
        for (auto& t : line.tokens) {
            const RichTextRun& run = runs[t.run];
            if (t.kind == Token::Kind::Sprite) {
                LabelLayout::Item it;
                it.isSprite = true;
                it.sprite =
                    run.spriteIndex == 0 ? run.sprite : run.sprite + "_" + std::to_string(run.spriteIndex);
                it.color = run.color;
                it.size = t.size;
                it.box = {x, baseline - t.size * (1 - kSpriteAscent), t.size, t.size};
                layout_.items.push_back(std::move(it));
                open = nullptr;
                openRun = -1;
            } else if (open && openRun == t.run) {
                open->text += t.text;
                open->box.width += t.width;
            } else {
                const Metrics& m = metricsOf(t.size);
                LabelLayout::Item it;
                it.text = t.text;
                it.color = run.color;
                it.size = t.size;
                it.strikethrough = run.strikethrough;
                // Items of different sizes share the baseline, so each box top is found from its
                // own ascent.
                float itemTop = baseline + m.ascent;
                it.box = {x, itemTop - m.height, t.width, m.height};
                layout_.items.push_back(std::move(it));
                open = &layout_.items.back();
                openRun = t.run;
            }
            x += t.width;
        }
        // This is the same advance that was summed into blockHeight; the two must stay equal for
        // the vertical alignment to hold.
        top -= (lm[li].ascent + lm[li].descent) * lineSpacing;
    }
}

void Label::Draw(GraphicDraw& d) {
    if (text.empty()) return;
    const LabelLayout& l = Layout();
    Color base = color * d.tint;
    if (base.a <= 0) return;
    float ppu = d.PixelsPerUnit();
    bool upright = d.Upright();
    for (const auto& it : l.items) {
        Color c = base;
        if (it.color) {
            // A run's colour replaces the label's, but the label's alpha still scales it, so
            // fading the label fades coloured runs and sprites too.
            c = *it.color * d.tint;
            c.a *= color.a;
        }
        if (c.a <= 0) continue;
        if (it.isSprite) {
            // Sprites keep their own colours; only the alpha is passed on.
            d.Quad(it.box, {1, 1, 1, c.a}, it.sprite);
            continue;
        }
        float px = it.size * ppu;
        if (px < 1 || it.text.find_first_not_of(' ') == std::string::npos) continue;
        TextCommand cmd;
        cmd.utf8 = it.text;
        cmd.pixelSize = px;
        cmd.color = c;
        cmd.strikethrough = it.strikethrough;
        const Rect& b = it.box;
        cmd.topLeft = d.ToScreen({b.XMin(), b.YMax()});
        // When the drawing is not upright, one corner is not enough, so all four are passed,
        // clockwise from the top left in the label's own space.
        if (!upright) {
            cmd.useQuad = true;
            cmd.quad[0] = cmd.topLeft;
            cmd.quad[1] = d.ToScreen({b.XMax(), b.YMax()});
            cmd.quad[2] = d.ToScreen({b.XMax(), b.YMin()});
            cmd.quad[3] = d.ToScreen({b.XMin(), b.YMin()});
        }
        d.list.Text(std::move(cmd));
    }
}

}  // namespace platform
