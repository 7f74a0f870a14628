/*
 * Small and large blasts go to separate audio sources as one-shots, so starting one leaves those
 * already sounding untouched.
 */
#include "match/ExplosionManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/FieldVisitor.h"

namespace ms::match {

void ExplosionManager::Fields(FieldVisitor& v) {
    v.Field("small", small);
    v.Field("large", large);
}

void ExplosionManager::PlaySmall() { small->PlayOneShot(); }

void ExplosionManager::PlayLarge() { large->PlayOneShot(); }

}  // namespace ms::match
