#pragma once
// Starts a fresh match: loads "SampleScene" anew; the preference store keeps its values.

#include "platform/core/Behaviour.h"

namespace ms::match {

class Reset : public Behaviour {
public:
    void Click();
};

}  // namespace ms::match
