// The brand texts: what makes one delivered edition differ from another
// without a second build. The brand file of the resource folder fills them;
// until then each has its built-in default. Read them at the moment of use.
#pragma once
#include "common.wx/text/kqxrestext.h"

namespace BrandText
{
extern kqx::ResText Vendor;
extern kqx::ResText VendorLong;
extern kqx::ResText Name;
extern kqx::ResText Product;
extern kqx::ResText Device;
extern kqx::ResText FileExtension;
extern kqx::ResText Files;
extern kqx::ResText MotorFileExtension;
extern kqx::ResText MotorFiles;
extern kqx::ResText DownloadFiles;
extern kqx::ResText DownloadFileExtension;
extern kqx::ResText ScopeFiles;
extern kqx::ResText ScopeFileExtension;
extern kqx::ResText Device2;
extern kqx::ResText Device3;
extern kqx::ResText FileExtension2;
extern kqx::ResText FileExtension3;
extern kqx::ResText Files2;
extern kqx::ResText Files3;
extern kqx::ResText VendorUrl;
extern kqx::ResText ProductUrl;
extern kqx::ResText UpdateUrl;
}
