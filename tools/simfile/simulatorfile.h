// Builds the simulator's parameter set: the descriptors and MMI records of a
// drive file, a reserved descriptor for every parameter number the drive does
// not use, then the simulator's own values on top.
#pragma once
#include <string>

class MovrixParameterObjectVector;

// The values file holds lines "id; key; type; value" (type "float", "uint",
// "int", "bool" or "text"); "#" starts a comment. False with the file, line
// and fault in error.
bool BuildSimulatorParameters(const std::string& drivePath, const std::string& valuesPath,
                              MovrixParameterObjectVector& parameters, std::string& error);
