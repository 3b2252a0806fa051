// Writes the simulator's parameter file: simfile <drive file> <values file>... <output>;
// later values files lie over earlier ones.
#include "simulatorfile.h"

#include "common.wx/files/kqxencodedxmlfile.h"
#include "common.wx/parameters/parametervectorxml.h"
#include "core/movrixfileformat.h"
#include "movrix/movrixparameterobjectvector.h"

#include <wx/init.h>

#include <iostream>

// Returns 2 for a wrong call, 1 for a failed step and 0 on success. The output path is first used
// by Write, after the parameters and the XML tree are complete.
int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::cerr << "usage: simfile <drive file> <values file>... <output>\n";
        return 2;
    }
    // Has to outlive the wx objects below, so it is declared before them.
    wxInitializer initializer;
    MovrixParameterObjectVector parameters;
    std::string error;
    // The end pointer is exclusive and leaves out the output path: with argc 5, argv[2] and
    // argv[3] are values files and argv[4] is the output.
    if (!BuildSimulatorParameters(argv[1], std::vector<std::string>(argv + 2, argv + argc - 1), parameters, error))
    {
        std::cerr << error << '\n';
        return 1;
    }
    kqxEncodedXMLFile file(MakeMovrixParameterFileDescription());
    if (!kqx::WriteParameterVectorXml(file.GetRoot(), parameters, nullptr))
    {
        std::cerr << "the parameters cannot be put into the file\n";
        return 1;
    }
    const wxString output = wxString::FromUTF8(argv[argc - 1]);
    const EncodedFileResult result = file.Write(output);
    if (EncodedFileResultCode(result) != EncodedFileOk)
    {
        std::cerr << kqxEncodedXMLFile::GetErrorText(output, result).utf8_str() << '\n';
        return 1;
    }
    return 0;
}
