// What the benchmarks share: the cost of a run (wall and CPU time apart),
// the best of several runs taken in turns, and the machine's load, which
// every benchmark prints beside its figures.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

// A run's cost: wall time, and CPU time, which another engineer's build on a
// shared machine barely moves.
struct Cost {
    double wall = 1e300;
    double cpu = 1e300;
};

// Whose CPU time a run counts: this thread's alone (the code measured runs
// here) or the whole process's (it runs on threads of its own too).
enum class CpuOf { Thread, Process };

inline double CpuMs(CpuOf whose)
{
    timespec t{};
    clock_gettime(whose == CpuOf::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The best of several runs of each (wall and CPU time apart), taken in turns
// so that all meet the same load on a shared machine.
inline std::vector<Cost> BestOfInTurns(const std::vector<std::function<void()>>& runs, int rounds,
                                       CpuOf whose = CpuOf::Thread)
{
    std::vector<Cost> best(runs.size());
    for (int i = 0; i < rounds; ++i) {
        for (size_t r = 0; r < runs.size(); ++r) {
            QElapsedTimer t;
            t.start();
            const double cpu = CpuMs(whose);
            runs[r]();
            best[r].cpu = std::min(best[r].cpu, CpuMs(whose) - cpu);
            best[r].wall = std::min(best[r].wall, double(t.nsecsElapsed()) / 1e6);
        }
    }
    return best;
}

// "wall ms (CPU cpu ms)"; cpuLabel says whose CPU time it is.
inline QByteArray CostText(const Cost& c, const char* cpuLabel = "CPU")
{
    return QByteArray::number(c.wall, 'f', 1) + " ms (" + cpuLabel + ' ' +
           QByteArray::number(c.cpu, 'f', 1) + " ms)";
}

// "wall ratio (CPU cpu ratio)"
inline QByteArray RatioText(const Cost& a, const Cost& b)
{
    return QByteArray::number(a.wall / b.wall, 'f', 2) + " (CPU " +
           QByteArray::number(a.cpu / b.cpu, 'f', 2) + ")";
}

// The load average over 1, 5 and 15 minutes, as /proc/loadavg gives it.
inline QByteArray LoadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : "?";
}
