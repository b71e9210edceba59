#pragma once

// The Tesmo energy-by-tariff pages of the program in a Tesmo C window: opening them, the label
// texts the decoder would write, and the golden files of their saved tables.
#include "TesmoTariffNames.h"
#include "MouseClick.h"
#include "TesmoViewFixture.h"

#include "series/tesmo/TesmoPage.h"
#include "tariff/TariffPage.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace TesmoTariffTest {

inline QByteArray Read(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

inline QByteArray Golden(const char *Name)
{
    return Read(QStringLiteral(TOLVEXAN_SOURCE_DIR "/tests/series/tesmo/data/tariff/") + QLatin1String(Name));
}

inline QString UnitOfRow(int Row)
{
    return Row < 8 ? QStringLiteral(" kWh") : Row < 16 ? QStringLiteral(" kvarh") : QStringLiteral(" kVAh");
}

class TesmoTariffPages : public TesmoViewTest
{
protected:
    void OpenTariff(const char *Firmware, bool Tcp = false, bool Polling = true)
    {
        OpenProgram(lmC, QLatin1String(Firmware), Tcp, Polling);
        Form->DevicePassword = QStringLiteral("1234");
    }
    TTariffPage *Tariff() const { return qobject_cast<TTariffPage *>(Page()); }
    QLabel *Label(const QString &Name) const { return Control<QLabel>(Name.toLatin1().constData()); }

    // What the decoder would write: accumulated cell k "k.5", incremental cell k "-k.25", with
    // the unit of the row; one cell with a comma decimal as a comma-decimal locale writes it.
    void FillQuantityMajor()
    {
        for (int Group = 0; Group < 2; ++Group) {
            const QStringList Names = TesmoTariffNames::QuantityMajorValueLabels(Group);
            for (int K = 0; K < Names.size(); ++K) {
                const QString Number = Group == 0 ? QStringLiteral("%1.5").arg(K) : QStringLiteral("-%1.25").arg(K);
                Label(Names.at(K))->setText(Number + UnitOfRow(K / 5));
            }
        }
        Label(QStringLiteral("LabelEs_q4_total"))->setText(QStringLiteral("1234,5 kVAh"));
    }

    QTemporaryDir Dir;
};

}  // namespace TesmoTariffTest
