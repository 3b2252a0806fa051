// Toolkit and standard headers that nearly every source of the project includes.
#pragma once
#include <wx/wx.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/string.h>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
