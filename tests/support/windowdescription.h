// What a window shows, as text and without its values: the frame's menus and
// panes, each tool with its state, and every label, button, check box, page,
// column caption and schematic text in the order the window holds them, each
// digit run written "#". Two windows with the same description look alike
// but for their values, so the description of the window a README or manual
// picture was taken of tells whether the picture still shows the program.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class wxWindow;

namespace kqtest
{
std::vector<wxString> DescribeWindow(wxWindow* window);

// A 64-bit FNV-1a hash of the bytes, as 16 hexadecimal digits: tells the
// picture a walk made from any other.
wxString ContentHash(const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string FileBytes(const wxString& path);

// The record that the walk keeps beside a picture of docs/ (docs/walk/<name>.txt):
// the picture's hash and the description of the window it shows.
struct PictureRecord
{
    wxString pictureHash;
    std::vector<wxString> description;
};
// False when the file is missing or holds no hash.
bool ReadPictureRecord(const wxString& path, PictureRecord& record);
bool WritePictureRecord(const wxString& path, const PictureRecord& record);
}
