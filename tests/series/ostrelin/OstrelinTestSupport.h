#pragma once

// Shared pieces of the Ostrelin tests: a link stand-in, a window of a given model, request
// texts written short, and the answers of a meter fed to a window.
#include "comm/poller/frmPModbus.h"
#include "StandInLink.h"
#include "series/ostrelin/frmOstrelin.h"
#include "series/ostrelin/frmOstrelinForm.h"

#include <QStringList>
#include <QWidget>

#include <memory>

namespace OstrelinTest {

using Link = TStandInLink;

// A window of Model as the device factory sets it up, at address 5 on Connection, with the
// view class given (nullptr: a window that never has a view).
inline std::unique_ptr<TFormOstrelinForm> NewForm(int Model, TFormPModbus *Connection,
                                                  TViewClass View = &NewView<TFormOstrelin>)
{
    std::unique_ptr<TFormOstrelinForm> Form(
        TFormDeviceLogic::Create<TFormOstrelinForm>(ContextOf(Connection), Model, View));
    Form->DevTypeIndex = OstrelinFirstDeviceType + Model;
    Form->DevTypeName = Form->DevMemo = OstrelinModelName(Model);
    Form->DevAddr = 5;
    Form->Connection = Connection;
    Form->setWindowTitle(Form->BuildCaption(Form->windowTitle()));
    return Form;
}

// The view shows a page of index Page (a stand-in widget): the scheduling reads for it.
inline void ShowPage(TFormOstrelinForm &Form, int Page)
{
    if (!Form.View->CurrentPage)
        Form.View->CurrentPage = new QWidget(Form.View);
    Form.View->CurrentPageIndex = Page;
}

// "0130x36" is the function-03 read "01,03,01,30,00,24"; "F01:0000x2" a function-01 read.
inline QStringList Reads(const char *Short)
{
    QStringList Texts;
    for (const QString &Token : QString::fromLatin1(Short).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString Function = QStringLiteral("03");
        QString Block = Token;
        if (Token.startsWith(QLatin1Char('F')) && Token.at(3) == QLatin1Char(':')) {
            Function = Token.mid(1, 2);
            Block = Token.mid(4);
        }
        const QStringList Parts = Block.split(QLatin1Char('x'));
        const int Start = Parts.at(0).toInt(nullptr, 16);
        const int Count = Parts.at(1).toInt();
        Texts << QStringLiteral("01,%1,%2,%3,%4,%5")
                     .arg(Function)
                     .arg(Start >> 8, 2, 16, QLatin1Char('0'))
                     .arg(Start & 0xFF, 2, 16, QLatin1Char('0'))
                     .arg(Count >> 8, 2, 16, QLatin1Char('0'))
                     .arg(Count & 0xFF, 2, 16, QLatin1Char('0'))
                     .toUpper();
    }
    return Texts;
}

// The words of an "hr" value list of plain numbers ("1234 5 0x0101 -100 0*3").
inline QVector<quint16> Words(const char *List)
{
    QVector<quint16> Out;
    for (const QString &Token : QString::fromLatin1(List).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList Parts = Token.split(QLatin1Char('*'));
        bool Ok = false;
        int Value = Parts.at(0).toInt(&Ok, 0);
        const int Repeat = Parts.size() > 1 ? Parts.at(1).toInt() : 1;
        for (int I = 0; I < Repeat; ++I)
            Out << quint16(Value);
    }
    return Out;
}

}  // namespace OstrelinTest
