#pragma once

// Page frames of made-up classes for the page helper tests.
#include "shell/device/PageFrame.h"

namespace PageTest {

class TFrameAlpha : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameAlpha(TFormDeviceUI *View);
};

// A class derived from another page class counts as that class too.
class TFrameAlphaPlus : public TFrameAlpha
{
    Q_OBJECT
public:
    using TFrameAlpha::TFrameAlpha;
};

class TFrameBeta : public TPageFrame
{
    Q_OBJECT
public:
    explicit TFrameBeta(TFormDeviceUI *View) : TPageFrame(View) {}
};

}  // namespace PageTest
