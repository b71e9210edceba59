#pragma once

class QWidget;

// Text sizes 1..6 of the page frames: "Normal" 8 points, "Large 1" 10, "Large 2" 12,
// "Extra Large 1" 16, "Extra Large 2" 20, "Extra Large 3" 24.
constexpr int TextSizeCount = 6;
// The point size of a text size; 0 outside 1..6.
int TextSizePoints(int Size);
// The caption of a text size ("Normal", ...); empty outside 1..6.
const char *TextSizeCaption(int Size);

// Gives a page frame a text size, for pages laid out by layouts as well as placed by hand. With
// the ratio R = points / 8:
// - every explicitly set point size in the frame (a control with a font of its own) is
//   multiplied by R;
// - every explicit size limit (minimum, maximum, fixed sizes) is multiplied by R;
// - margins and spacing of the frame's layouts are multiplied by R;
// - a control that no layout places keeps its place relative to the others: its position and
//   size are multiplied by R;
// - the frame's own font is set to the point size, which every control without a point size
//   of its own takes over.
// Composite controls (lists, tables, edits, combo boxes) are treated as one control: what Qt
// builds inside them is left to them; the explicit column widths of lists and tables are scaled
// as the other sizes. The content of a scroll box is scaled as the rest of the frame. With size 1 (R = 1) only the font is set; a size outside
// 1..6 leaves the frame unchanged.
// A frame that took a text size before is scaled from that size (R = points / its points): a
// page on show takes a new text size in place, laid out anew without being built again.
void ApplyTextSizeTo(QWidget *Frame, int Size);
// A widget with this property set true has its font set by its parent whenever the parent's
// changes: scaling leaves it to the parent.
inline constexpr char FontSetByParentProperty[] = "TextSizeFontSetByParent";
// The text size a frame took last through ApplyTextSizeTo; 0 for none.
int AppliedTextSize(const QWidget *Frame);
