/*
 * Routes error boxes and program ends into two vectors through an installed observer, which
 * construction and Reset set up alike.
 */
#include "platform/runtime/testing/program_recorder.h"

#include <utility>

#include "platform/runtime/program.h"

namespace rt::testing {

ProgramRecorder::ProgramRecorder(std::string programName) : programName_(std::move(programName)) { Reset(); }

ProgramRecorder::~ProgramRecorder() { ResetProgram(); }

void ProgramRecorder::Reset() {
    errorReports.clear();
    endStatuses.clear();
    ResetProgram();
    SetProgramName(programName_);
    // Both callbacks hold this, so the recorder must stay at its address while they are installed.
    SetEndObserver({
        .errorBox = [this](const std::string& title,
                           const std::string& text) { errorReports.push_back(title + "|" + text); },
        .end = [this](int exitStatus) { endStatuses.push_back(exitStatus); },
    });
}

}  // namespace rt::testing
