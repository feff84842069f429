// The animation table, its rebuild from anim.ini and the clips made from its definitions.
#include "engine/graphics/AnimationTable.h"

#include <map>

#include "engine/core/ConfigParser.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/ResourceRegistry.h"

namespace {

// Keeps the animation definitions in one process-wide table and builds clips from them. A rebuild
// clears the active definitions, fills them from the parsed sections, then adds the code's own
// where the name is still free. Lookups read only the active map, and createAnimation turns a
// found definition into a new clip with its frames and delay set.
struct AnimationTable {
    std::map<NarrowString, AnimationDef> definitions;
    // What game code defined, kept so that a rebuild from anim.ini does not lose it.
    std::map<NarrowString, AnimationDef> codeDefinitions;
    // Stored inverted, so a freshly constructed table, as resetAnimations assigns, has animations
    // enabled.
    bool disabled = false;
};

AnimationTable& table() {
    static AnimationTable s_table;
    return s_table;
}

void readIntIfPresent(const Dispatcher& section, const char* key, int& out) {
    // An absent key leaves `out` untouched, which keeps the default of 1 from AnimationDef.
    if (ConfigValue* value = Dispatcher::findValue(&section, key))
        value->getInt(out);
}

void readSections(Dispatcher& root) {
    for (NarrowString name = root.firstChildName(); !name.empty(); name = root.nextChildName(name)) {
        CountedRef<ConfigObject> child = root.findChild(name);
        Dispatcher* section = child ? child->asDispatcher() : nullptr;
        if (!section)
            continue;
        AnimationDef definition;
        ConfigValue* first = Dispatcher::findValue(section, "Name1st");
        // Name1st is what marks a section as an animation; without that string it is skipped and
        // no definition is stored.
        if (!first || !first->getString(definition.firstFrame))
            continue;
        readIntIfPresent(*section, "Delay", definition.delay);
        readIntIfPresent(*section, "Count", definition.count);
        table().definitions[name] = definition;
    }
}

} // namespace

void setAnimationsEnabled(bool on) {
    table().disabled = !on;
}

bool animationsEnabled() {
    return !table().disabled;
}

void loadAnimations() {
    ReadBuffer text = readWholeStream(openResource("anim.ini"));
    loadAnimationsFromText(text);
}

void loadAnimationsFromText(ReadBuffer& text) {
    AnimationTable& t = table();
    t.definitions.clear();
    // A tree of its own: anim.ini never mixes with the main configuration.
    CountedRef<Dispatcher> root(new Dispatcher);
    parseConfig(root.get(), text);
    readSections(*root);
    // emplace inserts nothing when the key exists, so the text wins over code for the same name.
    for (const auto& [name, definition] : t.codeDefinitions)
        t.definitions.emplace(name, definition);
}

void defineAnimation(const NarrowString& name, const AnimationDef& definition) {
    table().definitions[name] = definition;
    // The first map makes the definition usable at once, even over one from the text; this second
    // one carries it through the next rebuild.
    table().codeDefinitions[name] = definition;
}

bool animationExists(const NarrowString& name) {
    return findAnimation(name) != nullptr;
}

const AnimationDef* findAnimation(const NarrowString& name) {
    auto& definitions = table().definitions;
    auto it = definitions.find(name);
    return it == definitions.end() ? nullptr : &it->second;
}

CountedRef<AnimationClip> createAnimation(const NarrowString& name) {
    const AnimationDef* found = findAnimation(name);
    if (!found)
        return nullptr;
    // Copied because the found pointer is valid only until the table changes.
    AnimationDef definition = *found;
    CountedRef<AnimationClip> clip(new AnimationClip);
    clip->loadFrames(definition.count, definition.firstFrame);
    // Must follow loadFrames, since it sets the delay only on frames already in the clip.
    clip->setFrameDelays(definition.delay);
    return clip;
}

void resetAnimations() {
    table() = AnimationTable{};
}
