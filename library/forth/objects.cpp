#include "library/forth/objects.h"

#include "library/forth/forth.h"

namespace aurivo {
namespace {

bool EqualsZero(const Cell& flag) { return Cell::Compare(flag, Cell::Integer(0)) == 0; }

}  // namespace

TForthObject* TForthObject::Execute(TForth&) { return Next; }

TForthObject* TLiteral::Execute(TForth& forth) {
  forth.PushData(Value);
  return Next;
}

TForthObject* TDefElement::Execute(TForth& forth) {
  Word->Execute(forth);
  return Next;
}

TForthObject* TDefinition::Execute(TForth& forth) {
  TForth::RunScope run(forth);
  forth.SetAbortFlag(false);
  for (TForthObject* q = Body; q && !forth.AbortFlag();) {
    forth.Step();
    q = q->Execute(forth);
  }
  return nullptr;
}

TForthObject* TBranch::Execute(TForth&) { return Target; }

TForthObject* TIfBranch::Execute(TForth& forth) { return EqualsZero(forth.PopData()) ? Target : Next; }

TForthObject* TToR::Execute(TForth& forth) {
  forth.PushReturn(forth.PopData());
  return Next;
}

TForthObject* TMarker::Execute(TForth& forth) {
  if (IsDo && !Running) {
    Running = true;
    Limit = forth.PopData().ToInteger();
  }
  return Next;
}

TForthObject* TLoopBranch::Execute(TForth& forth) {
  const std::int32_t n = Cell::Add(forth.PopReturn(), Cell::Integer(1)).ToInteger();
  if (n == Marker->Limit) {
    Marker->Running = false;
    return Next;
  }
  forth.PushReturn(Cell::Integer(n));
  return Marker;
}

TForthObject* TAgainBranch::Execute(TForth&) { return Marker; }

TForthObject* TUntilBranch::Execute(TForth& forth) { return EqualsZero(forth.PopData()) ? Marker : Next; }

}  // namespace aurivo
