# Writes OUTPUT, a script that holds the WebAssembly file WASM in base64, for
# a page opened from disk, where the browser reads only scripts beside it.
execute_process(COMMAND ${BASE64} -w0 ${WASM} OUTPUT_VARIABLE encoded COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUTPUT} "self.pelmoraWasm = '${encoded}';\n")
