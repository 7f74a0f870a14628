/*
 * Checks that ShortTypeName turns a type's full name into one without namespaces, for plain types,
 * templates and built-in types.
 */
#include "platform/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace ms {

// Kept outside the unnamed namespace so that both kinds of prefix, named and unnamed, are covered.
struct NamedOutside {};

namespace {

struct Hidden {};
template <class T>
struct Box {};

TEST(ShortTypeName, DropsNamespacesAnonymousOnesToo) {
    struct Case {
        const std::type_info& type;
        const char* name;
    };
    const std::vector<Case> cases = {
        {typeid(NamedOutside), "NamedOutside"},           {typeid(Hidden), "Hidden"},  // was "(anonymous Hidden"
        {typeid(Ref<NamedOutside>), "Ref<NamedOutside>"}, {typeid(Box<Hidden>), "Box<Hidden>"},
        {typeid(Box<Ref<Hidden>>), "Box<Ref<Hidden> >"},  {typeid(int), "int"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortTypeName(c.type), c.name);
}

}  // namespace
}  // namespace ms
