// The started program's side of the readiness handshake (ready_handshake.h).
#pragma once

namespace sidecalc {

// Sends the ready signal to the program that started this one, when it asked
// for it, once the event loop has run one turn (so the window shown before the
// call is up and handling input). Does nothing when no starter is waiting.
void AnswerReadyHandshakeAfterFirstTurn();

}  // namespace sidecalc
