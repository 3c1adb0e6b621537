// Least-squares fitting by Householder QR, for authoring fitted series.
#pragma once

#include <vector>

namespace paramkit {

// The coefficients x minimising |A x - b| for the rows of A (all the same
// length, at least as many rows as columns). std::invalid_argument otherwise.
std::vector<double> least_squares(std::vector<std::vector<double>> rows, std::vector<double> b);

}  // namespace paramkit
