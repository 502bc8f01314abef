#include "engine/script/sequence.hpp"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

void Sequence::await_suspend(Handle awaiting) noexcept {
    auto& child = handle_.promise();
    auto* root = awaiting.promise().root;
    child.root = root;
    child.parent = awaiting;
    root->leaf = handle_;
    root->handed_on = true;
}

void Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested sequence hands control back to its parent, unless it failed:
    // then the whole sequence stops and the scheduler reports the fault.
    if (p.parent && !p.root->error) {
        p.root->leaf = Handle::from_address(p.parent.address());
        p.root->handed_on = true;
    }
}

}  // namespace engine
