/*
 * Tracks whether objects still exist by means of counted `Life` blocks. An object and the handles
 * to it share one block. The object's destructor clears the pointer in it, and the last handle to
 * go deletes it.
 */
#include "engine/base/object.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/signal.h"

namespace engine {

template class Callback<>;
template class Callback<bool>;
template class Signal<>;
template class Signal<bool>;

namespace detail {

LifeHandle::LifeHandle(Life* life) : life(life) {
  if (life) ++life->handles;
}

LifeHandle::~LifeHandle() {
  if (life && --life->handles == 0) delete life;
}

void ThrowDeadRef(const std::type_info& pointerType, bool wasSet) {
  std::string type = TypeName(pointerType);
  // Drops the pointer's "*", so that "engine::Scope*" reads "engine::Scope".
  type.pop_back();
  throw std::logic_error(wasSet ? Format("A Ref<{}> was used after its target was destroyed: test it first", type)
                                : Format("A Ref<{}> was used but never set: wire it where the node is built", type));
}

}  // namespace detail

Object::Object() : life(new detail::Life{this}) {}

Object::~Object() { life.Get()->object = nullptr; }

std::string Object::Describe() const { return TypeName(typeid(*this)); }

void Object::StartNewLife() {
  // Must come before the assignment, which may delete the old block. Earlier references and owners
  // now find their target gone, although the object lives on.
  life.Get()->object = nullptr;
  life = detail::LifeHandle(new detail::Life{this});
}

std::string Owner::Describe() const { return life.Exists() ? life.Get()->object->Describe() : "the application"; }

void LogEscapedException(const Owner& owner) {
  // Call it from a catch block: elsewhere there is no current exception and the message is empty.
  Log::Error("{} (in {})", MessageOf(std::current_exception()), owner.Describe());
}

}  // namespace engine
