/*
 * Returns the front end's web addresses, taken from the struct's default initialisers.
 */
#include "content/screens/addresses.h"

namespace ovr::screens {

FrontEndAddresses CurrentAddresses() { return {}; }

}  // namespace ovr::screens
