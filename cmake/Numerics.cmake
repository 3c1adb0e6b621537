# Results must repeat bit for bit across machines: no contraction of a*b+c
# into fused multiply-adds, and never any fast-math reassociation.
add_compile_options(-ffp-contract=off -fno-fast-math)
