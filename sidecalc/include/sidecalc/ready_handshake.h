// The readiness handshake between a program that starts the calculators
// program and waits until its window takes input, and the started program.
//
// The starting side listens on a local socket (QLocalServer) under a fresh
// name that begins with kReadyServerPrefix, and hands that name to the new
// process in the environment variable kReadyServerVariable. The started
// program shows its window and, after its first event-loop turn, connects to
// that socket (QLocalSocket), writes kReadyMessage and disconnects. A program
// started without the variable (by a user, say) signals nothing. Nothing else
// passes between the two programs.
#pragma once

namespace sidecalc::handshake {

inline constexpr char kReadyServerVariable[] = "SIDECALC_READY_SERVER";
inline constexpr char kReadyServerPrefix[] = "sidecalc-ready-";
inline constexpr char kReadyMessage[] = "ready\n";

// How long a starter waits for the signal by default, and how long the started
// program tries to reach the starter's socket.
inline constexpr int kReadyTimeoutMs = 10000;
inline constexpr int kAnswerTimeoutMs = 2000;

}  // namespace sidecalc::handshake
