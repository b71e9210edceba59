#pragma once

#include "comm/protocol/QvTransport.h"
#include "platform/Clock.h"

#include <QList>
#include <QPair>

// A transport for timing tests: records what is written and when (on the current clock), and
// hands bytes to the engine as if they had arrived from the line.
class FakeTransport : public TQvTransport
{
public:
    bool Write(const QByteArray &Data) override
    {
        if (Data.isEmpty() || FailWrites)
            return false;
        Written.append({Clock::current().ticks(), Data});
        return true;
    }
    void Purge() override { ++Purges; }
    void Deliver(const QByteArray &Data)
    {
        if (OnReceiveData)
            OnReceiveData(nullptr, Data);
    }

    QList<QPair<qint64, QByteArray>> Written;
    bool FailWrites = false;
    int Purges = 0;
};
