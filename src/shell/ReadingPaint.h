#pragma once

class QLabel;
class QRawFont;

// A reading's text drawn the way its label draws it, without the label's text layout: the
// glyphs of the label's font, placed by their advances, where the label would put its one line.
// A large part of a reading's paint is the layout of a text that is only digits, signs and a
// unit; this skips it. Only labels it draws exactly as they draw themselves are taken.
namespace ReadingPaint {

// Draws the label's text into it, and is true; false (nothing drawn) for a label it cannot draw
// as the label would: disabled, framed, wrapped or selectable; drawn by a style sheet or a style
// other than Fusion and Windows; a text right-to-left, decorated or spaced, one that begins or
// ends with a space or holds a tab, a control or a mark, a glyph the font lacks, or a text that
// does not fit. Raw: the label's font as glyphs (QRawFont::fromFont of it).
bool Draw(QLabel *Label, const QRawFont &Raw);

}  // namespace ReadingPaint
