#include "series/pyrel/frmQH_MaxMin.h"

#include "series/pyrel/PyrelPageCommands.h"
#include "series/pyrel/frmPyrelForm.h"

// The reset is connected once the page is of its own class.
TFrameQH_MaxMin::TFrameQH_MaxMin(TFormDeviceUI *AView)
    : TPyrelMaxMinPage(AView, "FrameQH_MaxMin", "ListViewMaxMin", true)
{
    ConnectPyrelCommands(this, qobject_cast<TFormPyrelForm *>(Device()));
}
