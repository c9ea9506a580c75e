#pragma once
// Use cases that answer what a test tells them, and record what they were asked. An answer can be
// held back (the request stays "in flight") until the test releases it, in any order.
#include "core/usecases/usecase.h"

#include <QCoroSignal>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace seriestest {

class Gate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

template <typename T, typename P>
class FakeCall : public zen::UseCase<T, P> {
public:
    explicit FakeCall(std::function<zen::Result<T>(const P &)> answer) : answer(std::move(answer)) { }

    QCoro::Task<zen::Result<T>> call(P params) override
    {
        calls.push_back(params);
        zen::Result<T> result = answer(params);
        if (hold) {
            auto gate = std::make_shared<Gate>();
            held.push_back(gate);
            co_await qCoro(gate.get(), &Gate::opened);
        }
        co_return result;
    }

    // Lets the held answer number `i` (in the order asked) arrive.
    void release(int i)
    {
        const std::shared_ptr<Gate> gate = held.at(i);
        gate->open();
    }
    int heldCount() const { return int(held.size()); }

    std::function<zen::Result<T>(const P &)> answer;
    bool hold = false;
    QList<P> calls;
    QList<std::shared_ptr<Gate>> held;
};

} // namespace seriestest
