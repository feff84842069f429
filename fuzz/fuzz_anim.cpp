// Fuzzes the animation table's reading of anim.ini: exactly the sections with a String "Name1st" are defined.
#include <cstdint>
#include <cstdlib>

#include "engine/core/ConfigParser.h"
#include "engine/graphics/AnimationTable.h"
#include "fuzz/FuzzFatal.h"

namespace {

// The first frame a section defines, or false when it defines nothing: only a node with a String
// "Name1st" does.
bool sectionFirstFrame(const Dispatcher& root, const NarrowString& name, NarrowString& first) {
    CountedRef<Dispatcher> section = Dispatcher::findNode(&root, name);
    ConfigValue* value = section ? Dispatcher::findValue(section.get(), "Name1st") : nullptr;
    return value && value->getString(first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    runFuzzInput([&] {
        ReadBuffer text;
        text.bytes.assign(data, data + size);
        ReadBuffer copy = text;
        loadAnimationsFromText(text);
        CountedRef<Dispatcher> root = makeRef<Dispatcher>();
        parseConfig(root.get(), copy);
        for (NarrowString name = root->firstChildName(); !name.empty(); name = root->nextChildName(name)) {
            NarrowString first;
            bool defines = sectionFirstFrame(*root, name, first);
            const AnimationDef* definition = findAnimation(name);
            if ((definition != nullptr) != defines || (definition && definition->firstFrame != first))
                std::abort();
        }
    });
    return 0;
}
