// Builds the simulator's parameter set: the descriptors and MMI records of a
// drive file, a reserved descriptor for every parameter number the drive does
// not use, then the simulator's own values on top.
#pragma once
#include <string>
#include <vector>

class MovrixParameterObjectVector;

// A values file holds lines "id; key; type; value" (type "float", "uint",
// "int", "bool" or "text"); "#" starts a comment. The files apply in order, a
// later one over an earlier one. False with the file, line and fault in error.
bool BuildSimulatorParameters(const std::string& drivePath, const std::vector<std::string>& valuesPaths,
                              MovrixParameterObjectVector& parameters, std::string& error);
