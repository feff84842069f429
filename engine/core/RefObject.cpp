// Reference-counted objects.
#include "engine/core/RefObject.h"

// Counts down without passing zero, and deletes unmarked objects at zero.
int RefObject::release() {
    if (m_refCount > 0)
        --m_refCount;
    if (m_refCount != 0)
        return m_refCount;
    if (!m_static)
        delete this;
    return 0;
}
