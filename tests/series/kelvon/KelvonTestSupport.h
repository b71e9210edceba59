#pragma once

// Shared pieces of the Kelvon tests: a link stand-in, a window of a given line, its
// identification registers, the requests it would send, and short request texts.
#include "comm/poller/frmPModbus.h"
#include "StandInLink.h"
#include "IdentWords.h"
#include "series/kelvon/frmKelvon.h"
#include "series/kelvon/frmKelvonForm.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

namespace KelvonTest {

using Link = TStandInLink;

// Code and variant ("HF 1"), hardware "HW10", the firmware, release date 2024-03-01.
inline QVector<quint16> IdentOf(const char *Code, const char *Firmware)
{
    return IdentWords(QByteArray(Code) + "HW10" + Firmware + "240301");
}

// A window of the line as the device factory sets it up, at address 5 on Connection.
inline std::unique_ptr<TFormKelvonForm> NewForm(int Model, TFormPModbus *Connection,
                                                TViewClass View = &NewView<TFormKelvon>)
{
    std::unique_ptr<TFormKelvonForm> Form(
        TFormDeviceLogic::Create<TFormKelvonForm>(ContextOf(Connection), Model, View));
    Form->DevTypeIndex = KelvonFirstDeviceType + Model;
    Form->DevTypeName = Form->DevMemo = KelvonModelName(Model);
    Form->DevAddr = 5;
    Form->Connection = Connection;
    Form->setWindowTitle(Form->BuildCaption(Form->windowTitle()));
    return Form;
}

// Shows a stand-in page of the index, as the view would.
inline void ShowPage(TFormKelvonForm &Form, int Page)
{
    Form.View->CurrentPage = new QWidget(Form.View);
    Form.View->CurrentPageIndex = Page;
}

// "0200x14" is the function-03 read "01,03,02,00,00,0E"; "F01:0000x2" a function-01 read.
inline QString RequestText(const QString &Token)
{
    QString Function = QStringLiteral("03");
    QString Block = Token;
    if (Token.startsWith(QLatin1String("F0")) && Token.size() > 3 && Token.at(3) == QLatin1Char(':')) {
        Function = Token.mid(1, 2);
        Block = Token.mid(4);
    }
    const QStringList Parts = Block.split(QLatin1Char('x'));
    const int Start = Parts.at(0).toInt(nullptr, 16);
    const int Count = Parts.at(1).toInt();
    return QStringLiteral("01,%1,%2,%3,%4,%5")
        .arg(Function)
        .arg(Start >> 8, 2, 16, QLatin1Char('0'))
        .arg(Start & 0xFF, 2, 16, QLatin1Char('0'))
        .arg(Count >> 8, 2, 16, QLatin1Char('0'))
        .arg(Count & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

inline QStringList Requests(const char *Short)
{
    QStringList Texts;
    for (const QString &Token : QString::fromLatin1(Short).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Texts << RequestText(Token);
    return Texts;
}

// The display requests the poller would take now, Count times, with the address pair "01".
inline QStringList Sent(TFormKelvonForm &Form, int Count)
{
    QStringList Out;
    for (int I = 0; I < Count; ++I) {
        QString Query;
        Form.NextDisplayQuery(Query);
        Out << TFormDeviceLogic::SubstituteAddress(Query, 1);
    }
    return Out;
}

}  // namespace KelvonTest
