#pragma once
// The timer control: while it is enabled and its Interval (milliseconds) is not 0, its Timer event
// runs every Interval milliseconds, through rt::Dispatch. It is enabled from the start.

#include <QTimer>
#include <functional>

namespace forms {

class Timer {
public:
    Timer();

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void OnTimer(std::function<void()> handler);

private:
    void Restart();

    QTimer timer_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = true;
};

}  // namespace forms
