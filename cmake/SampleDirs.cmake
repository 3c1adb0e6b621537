# Where the build writes the data the kits author. The sample model directory
# is what a user opens (the run command points the desktop program at it), so
# it holds the sample aircraft's model files and their data and nothing of the
# build itself; the tests' model directory holds the models that exist only to
# exercise the engine; the sample chart collections, which no model reads,
# have a folder of their own.
set(ORVAN_SAMPLE_MODEL_DIR "${PROJECT_BINARY_DIR}/sample_models")
set(ORVAN_TEST_MODEL_DIR "${PROJECT_BINARY_DIR}/test_models")
set(ORVAN_SAMPLE_CHART_DIR "${PROJECT_BINARY_DIR}/sample_charts")
