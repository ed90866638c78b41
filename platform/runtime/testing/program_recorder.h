#pragma once
// The runtime's one test hook: for as long as a ProgramRecorder lives, the standard error report
// and the end of the program are recorded instead of shown and instead of leaving the process.
// EndProgram and ReportError then throw rt::ProgramEnded, which leaves every procedure on the way
// up to the nearest Dispatch, as a real end would leave the process.

#include <string>
#include <vector>

namespace rt::testing {

class ProgramRecorder {
public:
    explicit ProgramRecorder(std::string programName = "Tester");
    ~ProgramRecorder();
    ProgramRecorder(const ProgramRecorder&) = delete;
    ProgramRecorder& operator=(const ProgramRecorder&) = delete;

    // Forgets the program's end, its end hooks and what was recorded, and records afresh.
    void Reset();

    std::vector<std::string> errorReports;  // "title|text" of each error box
    std::vector<int> endStatuses;           // the exit status of each end

private:
    std::string programName_;
};

}  // namespace rt::testing
