/*
 * Defines the brand texts under one shared domain, each with its key and a built-in default. The
 * key is the quoted string, which often differs from the variable's name, as with "motorfiles" or
 * "vendor url", so a brand entry has to follow the string.
 */
#include "frames/brandtexts.h"

namespace BrandText
{
namespace
{
const wxChar Domain[] = wxT("Brand");
}

// Without a brand file the settings live under this maker's name.
kqx::ResText Vendor(Domain, "Vendor", "Quellmark");
kqx::ResText VendorLong(Domain, "VendorLong", "Quellmark");
kqx::ResText Name(Domain, "Name", "Inverter");
kqx::ResText Product(Domain, "Product", "Inverter");
kqx::ResText Device(Domain, "Device", "");
// Written without a dot. The default of Files repeats "inv" as plain text, so changing one default
// does not change the other.
kqx::ResText FileExtension(Domain, "FileExtension", "inv");
kqx::ResText Files(Domain, "files", "inv files");
kqx::ResText MotorFileExtension(Domain, "MotorFileExtension", "invmot");
kqx::ResText MotorFiles(Domain, "motorfiles", "invmot files");
kqx::ResText DownloadFiles(Domain, "DownloadFiles", "parameter download files");
kqx::ResText DownloadFileExtension(Domain, "DownloadFileExtension", "invdownload");
kqx::ResText ScopeFiles(Domain, "ScopeFiles", "oscilloscope files");
kqx::ResText ScopeFileExtension(Domain, "ScopeFileExtension", "invscope");
kqx::ResText Device2(Domain, "Device2", "");
kqx::ResText Device3(Domain, "Device3", "");
kqx::ResText FileExtension2(Domain, "FileExtension2", "");
kqx::ResText FileExtension3(Domain, "FileExtension3", "");
kqx::ResText Files2(Domain, "Files2", "");
kqx::ResText Files3(Domain, "Files3", "");
kqx::ResText VendorUrl(Domain, "vendor url", "");
kqx::ResText ProductUrl(Domain, "product url", "");
kqx::ResText UpdateUrl(Domain, "update url", "");
}
