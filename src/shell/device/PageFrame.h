#pragma once

#include "shell/controls/PageWidget.h"

#include <initializer_list>

class TFormDeviceLogic;
class TFormDeviceUI;

// The base of every page frame of the device views. A page is made by its view's factory with
// the view as owner; it parents itself to the view's PageHost at once, builds its controls, and
// ends its construction with FinishCreate (the main window's text size, then the width caps),
// before its own adjustments by model and firmware and, on settings pages, LoadSettings.
class TPageFrame : public TPageWidget
{
    Q_OBJECT
public:
    explicit TPageFrame(TFormDeviceUI *AView);

    TFormDeviceUI *View() const { return FView; }
    TFormDeviceLogic *Device() const;   // the view's owner

    // The width the content panels of a page may take: that of its "PanelButtom"; 0 without one.
    static int PanelButtomWidth(const QWidget *Page);
    // Limits the maximum width of each named panel of the page to PanelButtomWidth; names the
    // page does not have are passed over. The bottom panel widens to the least width the capped
    // panels need, now and whenever their contents grow (TPanelCap).
    static void CapPanelWidths(QWidget *Page, std::initializer_list<const char *> Panels);

    // What a page sizes by its font itself (the fonts of its charts, the cells of its grids),
    // once it has taken a text size: when it is made and whenever it takes another size where
    // it is shown.
    virtual void FitToTextSize() {}

protected:
    // The device window's text size (unless TakeTextSize is false), then the width caps.
    void FinishCreate(std::initializer_list<const char *> CappedPanels, bool TakeTextSize = true);

private:
    TFormDeviceUI *FView;
};
