/* Compiled as C: the library's interface header must stay usable from plain C hosts. */
#include "rtas/TolvaneRtasApi.h"

typedef char tolvaneRtasInterfaceVersionIsOne[TOLVANE_RTAS_INTERFACE_VERSION == 1 ? 1 : -1];
