// Inputs a hostile file could hold, fed to the libraries as a caller would
// meet them. Each function takes one input and returns 0; a fault shows as
// a sanitizer finding, an assertion or a crash. libFuzzer drives them in the
// fuzz build, and the test suite replays every input that ever failed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orvan_fuzz {

// A model directory: the input's first byte picks the model file or one of
// its four table files, the rest replaces it beside the sample model's other
// files. Then initialise, list and open every model, calculate every mode
// with its default inputs and read what came back.
int ModelDirectory(const std::uint8_t* data, std::size_t size);

// The same over one of the four sample rotorcraft: the input's first byte,
// modulo 28, picks rotorcraft (rotor1, rotor2, rotorh, rotorl) times 7 plus
// file (.xpt, .cfg, .apx, .pxf, .pyf, .pnx, .plm). Every mode is calculated
// with its defaults and then with one round of hostile input values, the
// input's length modulo the rounds picking which.
int ParametricDirectory(const std::uint8_t* data, std::size_t size);

// The Tessily plug-in model (tessily.so with its sample files): the input's
// first byte picks its description file (even) or chart collection (odd),
// the rest replaces it. The aircraft is opened for a user copy and every mode
// calculated with its defaults; after close the user copy must be whole, or
// absent when nothing opened, and no partial copy left.
int TessilyDirectory(const std::uint8_t* data, std::size_t size);

// A chart collection file: open it, read every getter and run every
// evaluation on what was read, make chains over it, close it.
int ChartCollection(const std::uint8_t* data, std::size_t size);

// A table file: import it into a new table and, when accepted, build its
// workbook into a folder of the run and check that the workbook opens.
int TableFileWorkbook(const std::uint8_t* data, std::size_t size);

// Talvera's table file writer: the input gives a table run's header texts,
// inputs, outputs and points, every text any bytes. The written file must
// import with one item per line written and each text as written.
int TableFileTexts(const std::uint8_t* data, std::size_t size);

// Page set-up texts and a documents folder: the input's pieces between 0x1E
// bytes are the consumer, banner, caption and producer whose headers and
// footers must print them, then a user-dirs.dirs file in a scratch desktop
// whose documents folder is looked up and, when inside it, published into.
int PageTextsAndDocuments(const std::uint8_t* data, std::size_t size);

// The typed record readers: byte 0 is the creator letter, then each byte
// picks the next field kind to read, in that letter's formats, until the
// input ends.
int FileRecords(const std::uint8_t* data, std::size_t size);

}  // namespace orvan_fuzz
