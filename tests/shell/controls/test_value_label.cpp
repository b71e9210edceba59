// The label of a reading paints itself in one pass and tells assistive technology of the texts
// it paints only.
#include "shell/controls/ValueLabel.h"

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window of one value label on a ground of a colour of its own.
class ValueLabel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QPalette Ground = Window.palette();
        Ground.setColor(QPalette::Window, QColor(0xe0, 0xf0, 0xff));
        Window.setPalette(Ground);
        Window.setAutoFillBackground(true);
        auto *Layout = new QVBoxLayout(&Window);
        Layout->addWidget(Label);
        Window.resize(200, 60);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    QWidget Window;
    TValueLabel *Label = new TValueLabel(&Window);
};

// What a plain label of the same look draws in the label's place.
QImage PlainLabelPaint(const QLabel &Label)
{
    QLabel Twin(Label.parentWidget());
    Twin.setPalette(Label.palette());
    Twin.setAutoFillBackground(Label.autoFillBackground());
    Twin.setAlignment(Label.alignment());
    Twin.setIndent(Label.indent());
    Twin.setMargin(Label.margin());
    Twin.setText(Label.text());
    Twin.setGeometry(Label.geometry());
    return Twin.grab().toImage();
}

}  // namespace

// Texts given between two paints are not announced; the text painted is, and is the label's
// accessible name from then on. A name somebody gave the label stays its name.
TEST_F(ValueLabel, ItsAccessibleNameIsTheTextItPaintedLast)
{
    Label->setText(QStringLiteral("230.01 V"));
    Label->repaint();
    EXPECT_EQ(Label->accessibleName(), "230.01 V");
    for (const char *Text : {"230.02 V", "229.98 V", "231.40 V"}) {
        Label->setText(QLatin1String(Text));
        EXPECT_EQ(Label->accessibleName(), "230.01 V") << Text;
    }
    Label->repaint();
    EXPECT_EQ(Label->accessibleName(), "231.40 V");
    Label->setText(QString());
    Label->repaint();
    EXPECT_EQ(Label->accessibleName(), QString());

    Label->setAccessibleName(QStringLiteral("Volts AN"));
    Label->setText(QStringLiteral("230.00 V"));
    Label->repaint();
    EXPECT_EQ(Label->accessibleName(), "Volts AN");
}

// Filling its ground or letting the window's show through, with margins and indents, in every
// alignment, the label looks as a plain label of the same look; one that fills its ground has no
// background painted before its paint, and one whose fill somebody turned off lets the ground
// show through again.
TEST_F(ValueLabel, LooksAsAPlainLabelFillingItsGroundOrNot)
{
    QPalette Own = Label->palette();
    Own.setColor(QPalette::Window, QColor(0xe0, 0xf0, 0xff));
    Own.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    Label->setPalette(Own);
    Label->setText(QStringLiteral("-1,234.5 kWh"));
    const struct
    {
        int Margin;
        int Indent;
    } Spacings[] = {{0, -1}, {0, 1}, {3, 4}};
    const Qt::Alignment Aligns[] = {Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignRight | Qt::AlignBottom, Qt::AlignCenter,
                                    Qt::AlignLeft | Qt::AlignTop};
    for (const bool Fills : {true, false}) {
        Label->SetFillsGround(Fills);
        EXPECT_EQ(Label->autoFillBackground(), Fills);
        EXPECT_EQ(Label->testAttribute(Qt::WA_NoSystemBackground), Fills);
        for (const auto &Spacing : Spacings) {
            Label->setMargin(Spacing.Margin);
            Label->setIndent(Spacing.Indent);
            for (const Qt::Alignment Align : Aligns) {
                Label->setAlignment(Align);
                EXPECT_EQ(Label->grab().toImage(), PlainLabelPaint(*Label))
                    << "fills " << Fills << " margin " << Spacing.Margin << " indent "
                    << Spacing.Indent << " aligned " << int(Align);
            }
        }
    }
    Label->SetFillsGround(true);
    Label->setAutoFillBackground(false);
    Label->repaint();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Label->testAttribute(Qt::WA_NoSystemBackground); }));
}
