// Window tests on the simulator's document: a program folder of the test's
// own with the data folders copied, settings in a temporary file, a temporary
// folder, and the simulator's file opened from there as the program opens it.
#pragma once
#include "movrix/movrixdevicedocument.h"
#include "support/guiwait.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <memory>

namespace kqtest
{
class SimulatorTest : public testing::Test
{
protected:
    // The simulator's file; a document of this name binds to the simulated drive.
    static constexpr const char* SimulatorFile = "@SIMULATOR@.mxp";

    // Copies the program's simulator file into the temporary folder under the
    // name and opens it in a new document. Under the simulator's own name the
    // call waits until the link to the simulated drive is online. False, with
    // a test failure, when a step fails.
    bool OpenSimulator(std::unique_ptr<MovrixDeviceDocument>& document, const wxString& name = SimulatorFile)
    {
        const wxString path = dir.File(name);
        document = std::make_unique<MovrixDeviceDocument>();
        if (!wxCopyFile(folder.File("files", SimulatorFile), path))
        {
            ADD_FAILURE() << "the simulator's file was not copied to " << path;
            return false;
        }
        if (!document->OnOpenDocument(path))
        {
            ADD_FAILURE() << path << " did not open";
            return false;
        }
        MovrixDeviceDocument* opened = document.get();
        if (name == SimulatorFile && !RunEventsUntil([opened] { return opened->IsLinkOnline(); }, 20000))
        {
            ADD_FAILURE() << "the link to the simulated drive did not come online";
            return false;
        }
        return true;
    }

    ScopedProgramFolder folder{true};
    ScopedConfig config;
    TempDir dir;
};
}
