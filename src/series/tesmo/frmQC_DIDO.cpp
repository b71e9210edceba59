/*
 * Builds the digital input and output page: input states with the outputs next to them, then the
 * input counters with their clear button. The whole page is laid out first, and the firmware
 * generation decides afterwards whether the outputs stay visible.
 */
#include "series/tesmo/frmQC_DIDO.h"

#include "series/tesmo/TesmoPageCommands.h"
#include "series/tesmo/TesmoPageLayout.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QLabel>

using namespace PageLayout;

TFrameQC_DIDO::TFrameQC_DIDO(TFormDeviceUI *AView) : TPageFrame(AView)
{
    setObjectName(QStringLiteral("FrameQC_DIDO"));
    QFrame *Panel20 = AddPanel(this, "Panel20");
    AddTesmoInputStates(Panel20);
    const TReading Outputs[] = {   // beside the inputs
        AddReading(Panel20, FirstRow(Panel20), 1, QStringLiteral("DO 1:"), "LabelDO1"),
        AddReading(Panel20, FirstRow(Panel20) + 1, 1, QStringLiteral("DO 2:"), "LabelDO2"),
    };
    QFrame *Panel1 = AddPanel(this, "Panel1");
    const QVector<TReading> Counters =
        AddReadings(Panel1,
                    {{"DI 1 Counter:", "LabelDI1Counter"}, {"DI 2 Counter:", "LabelDI2Counter"},
                     {"DI 3 Counter:", "LabelDI3Counter"}, {"DI 4 Counter:", "LabelDI4Counter"}},
                    4);
    for (const TReading &Counter : Counters) {
        // Works on a copy of the label's own palette and changes the text colour alone, so the
        // other colours stay as they were.
        QPalette Blue = Counter.Value->palette();
        Blue.setColor(QPalette::WindowText, Qt::blue);
        Counter.Value->setPalette(Blue);
    }
    AddButton(Panel1, FirstRow(Panel1) + 4, 0, "ButtonClearDICounters",
              QStringLiteral("Clear DI Counters"));
    AddPanelButtom(this);
    FinishCreate({"Panel1", "Panel20"});

    auto *Form = qobject_cast<TFormTesmoForm *>(Device());
    // Outputs disappear for the oldest generation alone. They stay for later firmware, and also
    // when the device is no Tesmo form.
    if (Form && Form->FirmwareGen() == fgBefore201) {
        for (const TReading &Output : Outputs)
            Output.SetVisible(false);
    }
    ConnectTesmoCommands(this, Form);
}
