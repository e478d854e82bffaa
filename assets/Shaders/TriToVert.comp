// Turns the triangle count at the start of the indirect arguments into a vertex count.
#pragma kernel Main

layout(std430) buffer _IndirectArgsBuffer { uint arguments[]; };

#ifdef KERNEL_Main
layout(local_size_x = 1) in;
#endif

void Main() {
    arguments[0] *= 3u;
}
