# Copies a program and puts a mark after its image: cmake -DIN=<exe> -DOUT=<exe> -DMARK=<text> -P
file(COPY_FILE ${IN} ${OUT}.partial)
file(APPEND ${OUT}.partial "bivor ${MARK}")
file(RENAME ${OUT}.partial ${OUT})
