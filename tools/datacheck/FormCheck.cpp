// The data check of one form file: its lines as the form loader reads them, then the whole form.
#include <cstdio>

#include "engine/core/ReadBuffer.h"
#include "engine/core/ResourceRegistry.h"
#include "engine/graphics/ImageCache.h"
#include "engine/gui/Form.h"
#include "tools/datacheck/DataCheck.h"

namespace {

// The types the standard widget factory makes.
constexpr const char* kWidgetTypes[] = {"Label",      "TextView", "Edit",        "Image",   "Animation",
                                        "ButtonText", "NumField", "RadioButton", "CheckBox"};

bool knownType(const NarrowString& type) {
    for (const char* known : kWidgetTypes)
        if (type == known)
            return true;
    return false;
}

bool fourNumbers(const NarrowString& value) {
    int numbers[4];
    return std::sscanf(value.c_str(), "%d,%d,%d,%d", &numbers[0], &numbers[1], &numbers[2], &numbers[3]) == 4;
}

enum class Block { None, Picture, Element };

class FormLines {
public:
    FormLines(const std::string& formName, std::vector<DataProblem>& problems)
        : m_folder("Forms\\" + formName + "\\"), m_file(m_folder + "form.txt"), m_problems(problems) {}

    void check() {
        ReadBuffer buffer = readWholeStream(openResource(m_file));
        while (!buffer.atEnd()) {
            ++m_line;
            NarrowString line = readLine(buffer);
            if (m_block == Block::None)
                topLevel(line);
            else
                blockLine(line);
        }
    }

private:
    void report(const std::string& text) { m_problems.push_back({m_file, m_line, text}); }

    void picture(const NarrowString& name) {
        NarrowString resource = name + defaultImageExtension();
        if (!resourceExists(resource))
            report("Resource not found: " + resource);
    }

    void topLevel(const NarrowString& line) {
        size_t equals = line.find('=');
        if (equals == NarrowString::npos)
            return;
        NarrowString key = line.substr(0, equals);
        NarrowString value = line.substr(equals + 1);
        if (key == "Back") {
            picture(m_folder + value);
        } else if (key == "Layer") {
            if (!value.empty())
                picture(value);
            m_block = Block::Element;
        } else if (key == "ButtonImg") {
            m_block = Block::Picture;
        } else if (key.starts_with("Item:")) {
            if (!knownType(key.substr(5)))
                report("Unknown Widget type: " + key.substr(5));
            m_block = Block::Element;
        }
    }

    void blockLine(const NarrowString& line) {
        if (line == "END") {
            m_block = Block::None;
            return;
        }
        size_t colon = line.find(':');
        if (colon == NarrowString::npos)
            return;
        NarrowString key = line.substr(0, colon);
        NarrowString value = line.substr(colon + 1);
        if (key == "Bounds" && !fourNumbers(value))
            report("Bounds needs left,top,right,bottom: \"" + value + "\"");
        if (m_block == Block::Picture &&
            (key == "Norm" || key == "Select" || key == "Pressed" || key == "Gray"))
            picture(m_folder + value);
    }

    NarrowString m_folder;
    std::string m_file;
    std::vector<DataProblem>& m_problems;
    Block m_block = Block::None;
    int m_line = 0;
};

} // namespace

void checkFormFile(const std::string& formName, std::vector<DataProblem>& problems) {
    size_t before = problems.size();
    std::string file = "Forms\\" + formName + "\\form.txt";
    checkStep(file, problems, [&] { FormLines(formName, problems).check(); });
    if (problems.size() != before)
        return;
    // The lines are sound: the form loads whole, which also decodes every picture it names.
    checkStep(file, problems, [&] {
        CountedRef<Form> form(new Form);
        form->load(formName);
    });
}
