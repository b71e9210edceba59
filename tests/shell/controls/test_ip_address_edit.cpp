// The IPv4 address edit of the settings pages: the 15-character text with its blanks goes in
// and comes back unchanged, also through the settings bindings.
#include "shell/controls/IPAddressEdit.h"
#include "shell/settingsfile/SettingsBindings.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

class TTextFields : public TSettingsFields
{
public:
    QMap<QString, QString> Texts;

    QString Text(const QString &Key) const override { return Texts.value(Key); }
    int Index(const QString &) const override { return -1; }
    bool Flag(const QString &) const override { return false; }
    TDateTime Time(const QString &) const override { return 0; }
    void SetText(const QString &Key, const QString &Value) override { Texts[Key] = Value; }
    void SetIndex(const QString &, int) override {}
    void SetFlag(const QString &, bool) override {}
    void SetTime(const QString &, TDateTime) override {}
};

}  // namespace

TEST(IPAddressEdit, KeepsTheBlanksOfItsPlaces)
{
    TIPAddressEdit Edit;
    EXPECT_EQ(Edit.maxLength(), 15);
    Edit.SetIPText(TIPAddressEdit::EmptyIPText());
    EXPECT_EQ(Edit.IPText(), "   .   .   .   ");
    const std::pair<const char *, const char *> Cases[] = {
        {"192.168.  1.  5", "192.168.  1.  5"}, {" 10.  0.  0.  1", " 10.  0.  0.  1"},
        {"   .   .   .   ", "   .   .   .   "}, {"255.255.255.255", "255.255.255.255"},
        {"1 2.3 4.  5. 6 ", "1 2.3 4.  5. 6 "},
        // A plain dotted address goes into its places right-aligned, as the meter's are shown.
        {"10.0.0.1", " 10.  0.  0.  1"},     {" 192.168.1.5 ", "192.168.  1.  5"},
    };
    for (const auto &[In, Out] : Cases) {
        SCOPED_TRACE(In);
        Edit.SetIPText(QLatin1String(In));
        EXPECT_EQ(Edit.IPText(), Out);
    }
}

// A masked edit's text() would give "10.0.0.1"; the bindings keep the places.
TEST(IPAddressEdit, TheBindingsLoadAndStoreTheTextWithItsBlanks)
{
    QWidget Page;
    auto *Edit = new TIPAddressEdit(&Page);
    Edit->setObjectName(QStringLiteral("MaskEditIP"));
    const TFieldBinding Bindings[] = {{"MaskEditIP", "IP", TFieldHold::Text}};
    TTextFields Fields;
    Fields.Texts[QStringLiteral("IP")] = QStringLiteral(" 10.  0.  0.  1");
    LoadFieldBindings(&Page, Bindings, Fields);
    EXPECT_EQ(Edit->displayText(), "_10.__0.__0.__1");
    Fields.Texts.clear();
    StoreFieldBindings(&Page, Bindings, Fields);
    EXPECT_EQ(Fields.Texts.value(QStringLiteral("IP")), " 10.  0.  0.  1");
}
