// The shared library the Java host loads (librailway.so): the system's code
// and the engine, linked whole; exports.map keeps the load hook and the
// natives the only exported names.
