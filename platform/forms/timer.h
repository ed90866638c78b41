#pragma once
// The timer control: while its Interval (milliseconds) is not 0, its Timer event runs every
// Interval milliseconds, through rt::Dispatch.

#include <QTimer>
#include <functional>

namespace forms {

class Timer {
public:
    Timer();

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    void OnTimer(std::function<void()> handler);

private:
    QTimer timer_;
    std::function<void()> handler_;
    int interval_ = 0;
};

}  // namespace forms
