// The text size of page frames: the font, explicit font sizes, size limits, layouts and
// controls placed by hand all follow the ratio of the point size to 8.
#include "shell/fit/TextSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page as series build them: a layout with a titled label of its own font size and an edit
// of fixed width, and a button placed by hand.
struct TPage
{
    TPage()
    {
        Frame.resize(300, 200);
        auto *Layout = new QVBoxLayout(&Frame);
        Layout->setContentsMargins(4, 6, 4, 6);
        Layout->setSpacing(3);
        Title = new QLabel("Real-Time", &Frame);
        QFont Font = Title->font();
        Font.setPointSize(9);
        Font.setBold(true);
        Title->setFont(Font);
        Plain = new QLabel("Ua", &Frame);
        Edit = new QLineEdit(&Frame);
        Edit->setFixedWidth(60);
        Table = new QTableWidget(2, 2, &Frame);
        Layout->addWidget(Title);
        Layout->addWidget(Plain);
        Layout->addWidget(Edit);
        Layout->addWidget(Table);
        Placed = new QLabel("kW", &Frame);
        Placed->setGeometry(10, 20, 30, 12);
    }
    QFrame Frame;
    QLabel *Title;
    QLabel *Plain;
    QLineEdit *Edit;
    QTableWidget *Table;
    QLabel *Placed;
};

}  // namespace

TEST(TextSize, SizesAndCaptions)
{
    const int Points[] = {8, 10, 12, 16, 20, 24};
    for (int Size = 1; Size <= 6; ++Size)
        EXPECT_EQ(TextSizePoints(Size), Points[Size - 1]);
    EXPECT_EQ(TextSizePoints(0), 0);
    EXPECT_EQ(TextSizePoints(7), 0);
    EXPECT_STREQ(TextSizeCaption(1), "Normal");
    EXPECT_STREQ(TextSizeCaption(6), "Extra Large 3");
}

TEST(TextSize, ExtraLarge1ScalesByTwoAndSetsSixteenPoints)
{
    TPage Page;
    ApplyTextSizeTo(&Page.Frame, 4);
    EXPECT_EQ(Page.Frame.font().pointSize(), 16);
    EXPECT_EQ(Page.Plain->font().pointSize(), 16);   // takes the frame's font
    EXPECT_EQ(Page.Title->font().pointSize(), 18);   // its own size, doubled
    EXPECT_TRUE(Page.Title->font().bold());
    EXPECT_EQ(Page.Edit->minimumWidth(), 120);
    EXPECT_EQ(Page.Edit->maximumWidth(), 120);
    EXPECT_EQ(Page.Frame.layout()->contentsMargins(), QMargins(8, 12, 8, 12));
    EXPECT_EQ(Page.Frame.layout()->spacing(), 6);
    EXPECT_EQ(Page.Placed->geometry(), QRect(20, 40, 60, 24));
    EXPECT_EQ(Page.Frame.size(), QSize(600, 400));
    // What Qt builds inside a table stays Qt's.
    EXPECT_EQ(Page.Table->horizontalScrollBar()->minimumWidth(), 0);
}

TEST(TextSize, NormalOnlySetsTheFontAndOtherSizesChangeNothing)
{
    TPage Page;
    ApplyTextSizeTo(&Page.Frame, 1);
    EXPECT_EQ(Page.Frame.font().pointSize(), 8);
    EXPECT_EQ(Page.Title->font().pointSize(), 9);
    EXPECT_EQ(Page.Edit->maximumWidth(), 60);
    EXPECT_EQ(Page.Placed->geometry(), QRect(10, 20, 30, 12));

    TPage Other;
    const QFont Before = Other.Frame.font();
    for (int Size : {0, 7, -1}) {
        ApplyTextSizeTo(&Other.Frame, Size);
        EXPECT_EQ(Other.Frame.font(), Before);
        EXPECT_EQ(Other.Edit->maximumWidth(), 60);
    }
}

namespace {

// Sets its captions' fonts from its own whenever that changes, as the trend's tool bar does.
class TCaptionOwner : public QFrame
{
public:
    explicit TCaptionOwner(QWidget *Parent) : QFrame(Parent), Caption(new QLabel("Ua", this))
    {
        Caption->setProperty(FontSetByParentProperty, true);
        SetCaptionFont();
    }
    QLabel *Caption;

protected:
    void changeEvent(QEvent *Event) override
    {
        QFrame::changeEvent(Event);
        if (Event->type() == QEvent::FontChange)
            SetCaptionFont();
    }

private:
    void SetCaptionFont()
    {
        QFont Font = font();
        Font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
        Caption->setFont(Font);
    }
};

}  // namespace

// A page on show that takes other sizes in place and comes back to its own: a combo box of a
// layout holds its longest item at every step, and captions whose font their owner sets keep the
// owner's size instead of being scaled once more.
TEST(TextSize, APageTakingSizesInPlaceKeepsItsCombosWholeAndItsOwnersCaptions)
{
    QFrame Frame;
    auto *Layout = new QHBoxLayout(&Frame);
    auto *Combo = new QComboBox(&Frame);
    Combo->addItems({"Jan", "Volts AN", "Pred. Rec. VAR Total (kvar)"});
    Layout->addWidget(Combo);
    Layout->addStretch();
    auto *Owner = new TCaptionOwner(&Frame);
    QFont OwnerFont = Owner->font();
    OwnerFont.setPointSize(8);
    Owner->setFont(OwnerFont);   // an explicit size of its own, as a page's trend has
    Layout->addWidget(Owner);
    Frame.resize(900, 100);
    Frame.show();
    for (const int Size : {1, 3, 2, 1, 6, 1}) {
        SCOPED_TRACE(Size);
        ApplyTextSizeTo(&Frame, Size);
        QCoreApplication::sendPostedEvents();
        Frame.layout()->activate();
        EXPECT_GE(Combo->width(), Combo->sizeHint().width());
        EXPECT_EQ(Owner->Caption->font().pointSizeF(), Owner->font().pointSizeF());
    }
    EXPECT_EQ(Owner->font().pointSize(), 8);
}
