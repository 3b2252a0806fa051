#include "core/applicationproducts.h"

namespace
{
bool g_product2Template = false;
}

void SetProduct2Template(bool created)
{
    g_product2Template = created;
}

bool HasProduct2Template()
{
    return g_product2Template;
}
