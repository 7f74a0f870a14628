/*
 * Click asks the engine to load the match's scene by name.
 */
#include "match/Reset.h"

#include "platform/core/Engine.h"

namespace ms::match {

void Reset::Click() { engine().LoadScene("SampleScene"); }

}  // namespace ms::match
