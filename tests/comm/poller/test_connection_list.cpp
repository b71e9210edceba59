#include "comm/poller/ConnectionList.h"
#include "comm/poller/frmPModbus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

// The list of connections follows the connections' lives and its own, whichever ends first.

namespace {

// What a list should hold, kept beside the real lists.
struct TModel
{
    std::array<QVector<TFormPModbus *>, 2> Lists;
    void Forget(TFormPModbus *Connection)
    {
        for (QVector<TFormPModbus *> &List : Lists)
            List.removeAll(Connection);
    }
};

}  // namespace

// Random lives of connections and lists: connections made, added (also to the other list, which
// moves them), removed and destroyed; lists ended and made anew while connections they held live
// on. Each list holds exactly what was added to it and not yet removed, moved or destroyed, in
// the order added, and every connection found by name is the first of that name.
TEST(ConnectionList, HoldsWhatWasAddedAndOutlivesNothing)
{
    for (unsigned Seed = 1; Seed <= 40; ++Seed) {
        SCOPED_TRACE(testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        const auto Pick = [&](int Count) { return int(Random() % unsigned(Count)); };
        TProgramContext Context;
        std::array<std::unique_ptr<TConnectionList>, 2> Lists{std::make_unique<TConnectionList>(),
                                                             std::make_unique<TConnectionList>()};
        std::vector<std::unique_ptr<TFormPModbus>> Connections;
        TModel Model;
        for (int Step = 0; Step < 200; ++Step) {
            const int L = Pick(2);
            switch (Pick(6)) {
            case 0:
                Connections.push_back(std::make_unique<TFormPModbus>(Context));
                Connections.back()->ConnectionName = QStringLiteral("LAN%1").arg(Pick(3));
                break;
            case 1:
            case 2:
                if (!Connections.empty()) {
                    TFormPModbus *C = Connections[size_t(Pick(int(Connections.size())))].get();
                    Lists[size_t(L)]->Add(C);
                    if (!Model.Lists[size_t(L)].contains(C)) {
                        Model.Forget(C);
                        Model.Lists[size_t(L)].append(C);
                    }
                }
                break;
            case 3:
                if (!Connections.empty()) {
                    TFormPModbus *C = Connections[size_t(Pick(int(Connections.size())))].get();
                    Lists[size_t(L)]->Remove(C);
                    Model.Lists[size_t(L)].removeAll(C);
                }
                break;
            case 4:
                if (!Connections.empty()) {
                    const auto At = Connections.begin() + Pick(int(Connections.size()));
                    Model.Forget(At->get());
                    Connections.erase(At);
                }
                break;
            case 5:
                Lists[size_t(L)] = std::make_unique<TConnectionList>();
                Model.Lists[size_t(L)].clear();
                break;
            }
            for (size_t I = 0; I < 2; ++I) {
                ASSERT_EQ(Lists[I]->Items(), Model.Lists[I]) << "step " << Step << ", list " << I;
                for (const QString Name : {QStringLiteral("LAN0"), QStringLiteral("LAN1")}) {
                    const auto First = std::find_if(
                        Model.Lists[I].begin(), Model.Lists[I].end(),
                        [&](const TFormPModbus *C) { return C->ConnectionName == Name; });
                    EXPECT_EQ(Lists[I]->Find(Name),
                              First == Model.Lists[I].end() ? nullptr : *First);
                }
            }
        }
    }
}

// While the list changes, every predicate over its connections answers no.
TEST(ConnectionList, AnswersNoWhileItChanges)
{
    TProgramContext Context;
    TFormPModbus Connection(Context);
    Connection.Started = true;
    TConnectionList &List = Context.Connections;
    EXPECT_FALSE(List.HasConnections());
    List.Add(&Connection);
    EXPECT_TRUE(List.HasConnections());
    EXPECT_TRUE(List.AnyStarted());
    List.SetChanging(true);
    EXPECT_FALSE(List.HasConnections());
    EXPECT_FALSE(List.AnyStarted());
    EXPECT_EQ(List.Find(QString()), &Connection);   // the list itself is still there
    List.SetChanging(false);
    EXPECT_TRUE(List.AnyStarted());
    Connection.Started = false;
}
