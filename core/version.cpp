// Version records of the suite.
#include "daxo_core.h"

namespace {

const DaxoLibraryVersion library_version = {2, 0, 0, 0, "2022.11.03"};

} // namespace

extern "C" DAXO_API const DaxoLibraryVersion *DAXO_GetLibVersion(void)
{
    return &library_version;
}

extern "C" DAXO_API DaxoStatus DAXO_GetProductVersion(DaxoProductVersion *rec)
{
    if (rec == nullptr) return DAXO_STS_NULL_PTR_ERR;
    // Every text fits its field, so the copies cannot fail. Bytes after each
    // terminator keep what the caller left there.
    auto put = []<size_t N>(char (&field)[N], const char *text) { strcpy_s(field, N, text); };
    put(rec->product_name, "Velmora Sorvanta");
    put(rec->product_release, "23.0.RC2");
    put(rec->component_name, "Sorvanta-daxo");
    put(rec->component_version, "2.0.0");
    put(rec->compiler, "gcc");
    put(rec->package_name, "sorvanta-daxo");
    put(rec->package_version, "2.0.0");
    return DAXO_STS_NO_ERR;
}
