#include "platform/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace ms {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // A type in an anonymous namespace demangles as "ms::(anonymous namespace)::Probe", whose space the
    // loop below would take for a separator between template arguments.
    static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    for (size_t at = name.find(kAnonymous); at != std::string::npos; at = name.find(kAnonymous, at))
        name.erase(at, kAnonymous.size());
    // Drop namespaces but keep template arguments readable: "ms::Ref<ms::Move>" -> "Ref<Move>".
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '<' || name[i] == '>' || name[i] == ',' || name[i] == ' ') {
            std::string_view word(name.data() + start, i - start);
            if (auto colon = word.rfind("::"); colon != std::string_view::npos) word.remove_prefix(colon + 2);
            out += word;
            if (i < name.size()) out += name[i];
            start = i + 1;
        }
    }
    return out;
}

namespace detail {
void ThrowMissing(const std::type_info& type, bool wasSet) {
    throw MissingReference(wasSet ? "the " + ShortTypeName(type) + " it refers to has been destroyed"
                                  : "no " + ShortTypeName(type) + " is assigned");
}
}  // namespace detail

}  // namespace ms
