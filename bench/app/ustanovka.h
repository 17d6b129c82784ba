#pragma once
// The generated installation the list benchmarks run on: a program folder with config.ini, the
// settings tables and the picture of the kit, and a data folder of n employees (seven history, two
// family and one or two education records each), with list columns from all six table kinds.
#include <string>

namespace bench_app {

// An installation with `sotrudnikov` employees in a new folder under the temporary folder; returns
// the program folder, with "/".
std::string ustanovka(int sotrudnikov);

}  // namespace bench_app
