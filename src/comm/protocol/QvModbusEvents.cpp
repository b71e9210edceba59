/*
 * Hands the result of one transaction to the owner's handlers. FireResponse runs FireEvent, which
 * picks the handler by event and passes those it does not know to FireOwnEvent, and then
 * OnAfterResponse, each in its own guard.
 */
#include "comm/protocol/QvModbusEvents.h"

#include <QDebug>
#include <exception>

namespace {

// Calling an empty std::function throws, so an unset handler is skipped.
template <typename Fn, typename... Args>
void Fire(const Fn &fn, Args &&...args)
{
    if (fn)
        fn(std::forward<Args>(args)...);
}

// Stops whatever a handler throws and logs it, with its text when it is a std::exception.
void Guarded(const char *what, const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        qWarning().noquote() << what << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << what << "failed";
    }
}

}  // namespace

void TQvModbusEvents::FireResponse(QObject *Sender, const TModbusResult &Result)
{
    Guarded("response handler", [&] { FireEvent(Sender, Result); });
    Guarded("after-response handler", [&] { Fire(OnAfterResponse, Sender); });
}

bool TQvModbusEvents::FireOwnEvent(QObject *, const TModbusResult &)
{
    return false;
}

void TQvModbusEvents::FireEvent(QObject *Sender, const TModbusResult &r)
{
    using E = TModbusEvent;
    switch (r.Event) {
    // No result event, but FireResponse still calls OnAfterResponse.
    case E::None: return;
    case E::ResponseError: return Fire(OnResponseError, Sender);
    case E::Exception:
        // OnFExResponse takes precedence: when it is set, OnExceptionResponse is not called. Only
        // the first is given the function code.
        if (OnFExResponse)
            return OnFExResponse(Sender, r.Slave, r.FuncCode, r.ExceptionCode);
        return Fire(OnExceptionResponse, Sender, r.Slave, r.ExceptionCode);
    case E::F01: return Fire(OnF01Response, Sender, r.Slave, r.StartAddr, r.Bits);
    case E::F02: return Fire(OnF02Response, Sender, r.Slave, r.StartAddr, r.Bits);
    case E::F03: return Fire(OnF03Response, Sender, r.Slave, r.StartAddr, r.Words);
    case E::F04: return Fire(OnF04Response, Sender, r.Slave, r.StartAddr, r.Words);
    case E::F05: return Fire(OnF05Response, Sender, r.Slave, r.StartAddr, r.Value);
    case E::F06: return Fire(OnF06Response, Sender, r.Slave, r.StartAddr, r.Value);
    case E::F0F: return Fire(OnF0FResponse, Sender, r.Slave, r.StartAddr, r.Value);
    case E::F10: return Fire(OnF10Response, Sender, r.Slave, r.StartAddr, r.Value);
    case E::F14: return Fire(OnF14Response, Sender, r.Slave, r.SubResps);
    case E::F15: return Fire(OnF15Response, Sender, r.Slave, r.SubResps);
    case E::F6A: return Fire(OnF6AResponse, Sender, r.Slave, r.StartAddr, r.Value);
    case E::FB0: return Fire(OnFB0Response, Sender, r.Slave, r.StartAddr, r.Value);
    // The return value is dropped, so an event the derived master does not know either ends here
    // without a call.
    default: FireOwnEvent(Sender, r); return;
    }
}
