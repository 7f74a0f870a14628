#include "match/Spawner.h"

namespace ms::match {

void Spawner::ShipDestroyed() {}

}  // namespace ms::match
